#pragma once
// A page's font as the text reader needs it: its character codes as Unicode (through the
// font's ToUnicode map, else as Windows-1252) and how far each code moves the pen.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/pdf_document.h"

namespace pagemill::pdf {

// Advance widths by code, in units of the font size (1000 glyph units of most fonts = 1).
class GlyphWidths {
public:
    void set(std::uint32_t first, std::uint32_t last, double width);
    void set_missing(double width) { missing_ = width; }
    double of(std::uint32_t code) const;

private:
    std::map<std::uint32_t, std::pair<std::uint32_t, double>> ranges_;  // first code: last code, width
    double missing_ = 0;
};

// One code of a shown string: its value and its bytes.
struct ShownCode {
    std::uint32_t code = 0;
    std::string_view bytes;
};

struct Font {
    std::map<std::uint32_t, std::string> to_unicode;
    std::size_t code_bytes = 1;
    bool has_map = false;
    bool composite = false;
    GlyphWidths widths;

    std::string text(std::string_view bytes) const;
    // The string's codes one by one, into `out` (cleared first).
    void codes(std::string_view bytes, std::vector<ShownCode>& out) const;
};

// The font a font dictionary describes; a null dictionary gives a plain single-byte font.
Font load_font(Document& document, const Dict* font_dict);

}  // namespace pagemill::pdf
