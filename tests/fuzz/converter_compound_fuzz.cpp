// The legacy Word and PowerPoint readers on arbitrary bytes: as a whole file, and as the streams
// of a well-formed compound file (the Word document's first half as its main stream behind a
// valid signature, the second half as its table; the presentation's bytes as both of its streams).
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

    std::string input(reinterpret_cast<const char*>(data), size);
    std::string word = "\xec\xa5" + input.substr(0, size / 2);
    std::string table = input.substr(size / 2);
    (void)pagemill::convert(fx::bytes(fx::compound_file({{"WordDocument", word}, {"0Table", table}, {"1Table", table}})), Format::doc);
    (void)pagemill::convert(fx::bytes(fx::compound_file({{"PowerPoint Document", input}, {"Current User", input}})), Format::ppt);
    return 0;
}
