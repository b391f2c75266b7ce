// The Word 6.0 and 95 reader on arbitrary bytes: as the WordDocument stream behind the format's
// signature, with and without a piece table, in a single-byte and a double-byte code page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_fixtures.h"
#include "pagemill/pagemill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fx = converter_fixtures;
    std::string input(reinterpret_cast<const char*>(data), size);
    pagemill::Collections tables;
    // The language (Chinese, then German) and whether the text is in pieces come from the header.
    for (const char* header : {"\xdc\xa5\x68\x00\x00\x00\x04\x08\x00\x00\x04\x00", "\xdc\xa5\x65\x00\x00\x00\x07\x04\x00\x00\x00\x00"}) {
        std::string word = std::string(header, 12) + input;
        (void)pagemill::convert(fx::bytes(fx::compound_file({{"WordDocument", word}})), pagemill::Format::doc, tables);
    }
    return 0;
}
