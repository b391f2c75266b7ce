/*
 * Converts a PDF text string to UTF-8 by looking at its first bytes. A UTF-8 mark is stripped and
 * the rest copied as it stands, a big-endian UTF-16 mark leads to decoding by units, and without
 * either each byte is looked up on its own.
 */
#include "pdf/text_string.h"

#include <array>
#include <cstdint>

#include "containers/xml.h"

namespace pagemill::pdf {
namespace {

// PDFDocEncoding where it is not Latin-1: 0x18 to 0x1F and 0x80 to 0xA0 (0 where it has none).
constexpr std::array<std::uint16_t, 8> low{0x02d8, 0x02c7, 0x02c6, 0x02d9, 0x02dd, 0x02db, 0x02da, 0x02dc};
// Indexed by the byte less 0x80; the 0 at 0x9f makes the loop below drop that byte.
constexpr std::array<std::uint16_t, 33> high{
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203a, 0x2212,
    0x2030, 0x201e, 0x201c, 0x201d, 0x2018, 0x2019, 0x201a, 0x2122, 0xfb01, 0xfb02, 0x0141,
    0x0152, 0x0160, 0x0178, 0x017d, 0x0131, 0x0142, 0x0153, 0x0161, 0x017e, 0,      0x20ac};

}  // namespace

std::string text_string_utf8(std::string_view bytes) {
    std::string out;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xfe && static_cast<unsigned char>(bytes[1]) == 0xff) {
        auto unit = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 8 | static_cast<unsigned char>(bytes[i + 1]));
        };
        // Starts after the mark; an odd byte at the end is ignored.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            std::uint32_t c = unit(i);
            if (c >= 0xd800 && c < 0xdc00 && i + 3 < bytes.size() && unit(i + 2) >= 0xdc00 && unit(i + 2) < 0xe000) {
                // 0xd83d and 0xde00 give 0x10000 + 0xf400 + 0x200 = 0x1f600. The extra step skips
                // the second half; a half without its partner becomes U+FFFD.
                c = 0x10000 + ((c - 0xd800) << 10) + (unit(i + 2) - 0xdc00);
                i += 2;
            } else if (c >= 0xd800 && c < 0xe000) {
                c = 0xfffd;
            }
            append_utf8(out, c);
        }
        return out;
    }
    for (unsigned char b : bytes) {
        std::uint32_t c = b;
        if (b >= 0x18 && b <= 0x1f) c = low[b - 0x18];
        else if (b >= 0x80 && b <= 0xa0) c = high[b - 0x80];
        if (c != 0) append_utf8(out, c);
    }
    return out;
}

}  // namespace pagemill::pdf
