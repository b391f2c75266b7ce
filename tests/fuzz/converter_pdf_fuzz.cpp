// The PDF reader on arbitrary bytes, as a whole file, as the page content of a valid one and as
// the encryption dictionary of one; the RTF reader on the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_fixtures.h"
#include "pagemill/pagemill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fx = converter_fixtures;
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string file = "%PDF-1.7\n" + input;
    (void)pagemill::detect_from_bytes(fx::bytes(file));
    (void)pagemill::convert(fx::bytes(file), pagemill::Format::pdf);
    (void)pagemill::convert(fx::bytes(fx::pdf({input}, input)), pagemill::Format::pdf);
    (void)pagemill::convert(fx::bytes(fx::pdf({"BT (x) Tj ET"}, {}, "/Encrypt " + input)), pagemill::Format::pdf);
    (void)pagemill::convert(fx::bytes("{\\rtf1 " + input), pagemill::Format::rtf);
    return 0;
}
