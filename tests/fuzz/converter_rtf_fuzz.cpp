// The Rich Text reader on arbitrary bytes: any answer but a crash or a hang. The bytes are tried
// as a whole file and behind a valid header, so that the reader goes past its first check, and
// behind a header naming a double-byte code page whose table is the bytes themselves.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_fixtures.h"
#include "pagemill/pagemill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fx = converter_fixtures;
    using pagemill::Format;
    (void)pagemill::convert(pagemill::Bytes(data, size), Format::rtf);
    std::string text = "{\\rtf1\\ansi " + std::string(reinterpret_cast<const char*>(data), size);
    (void)pagemill::convert(fx::bytes(text), Format::rtf);
    pagemill::OutsideTables tables;
    tables.tables["cp936"] = std::string(reinterpret_cast<const char*>(data), size);
    std::string double_byte = "{\\rtf1\\ansi\\ansicpg936 " + tables.tables["cp936"];
    (void)pagemill::convert(fx::bytes(double_byte), Format::rtf, tables);
    return 0;
}
