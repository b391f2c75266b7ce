// The legacy Word, PowerPoint and Excel readers on arbitrary bytes: as a whole file, and as the
// streams of a well-formed compound file (the Word document's first half as its main stream behind
// a valid signature, the second half as its table; the presentation's bytes as both of its streams;
// the workbook's behind a workbook header, of Excel 97 and of Excel 95).
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_fixtures.h"
#include "pagemill/pagemill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fx = converter_fixtures;
    using pagemill::Format;
    pagemill::Bytes bytes(data, size);
    (void)pagemill::convert(bytes, Format::doc);
    (void)pagemill::convert(bytes, Format::ppt);
    (void)pagemill::convert(bytes, Format::xls);

    std::string input(reinterpret_cast<const char*>(data), size);
    std::string word = "\xec\xa5" + input.substr(0, size / 2);
    std::string table = input.substr(size / 2);
    (void)pagemill::convert(fx::bytes(fx::compound_file({{"WordDocument", word}, {"0Table", table}, {"1Table", table}})), Format::doc);
    (void)pagemill::convert(fx::bytes(fx::compound_file({{"PowerPoint Document", input}, {"Current User", input}})), Format::ppt);
    std::string workbook = std::string("\x09\x08\x10\x00\x00\x06\x05\x00", 8) + std::string(12, '\0') + input;
    (void)pagemill::convert(fx::bytes(fx::compound_file({{"Workbook", workbook}})), Format::xls);
    std::string book = std::string("\x09\x08\x10\x00\x00\x05\x05\x00", 8) + std::string(12, '\0') + input;
    (void)pagemill::convert(fx::bytes(fx::compound_file({{"Book", book}})), Format::xls);
    return 0;
}
