#pragma once
// The advance widths of the fourteen standard fonts, which a PDF may name without embedding
// them or giving their widths, and the text of the two symbolic ones' built-in encodings. The
// tables are generated at build time (converter/tools).
#include <array>
#include <cstdint>
#include <string_view>

#include "pdf/pdf_font.h"

namespace pagemill::pdf {

inline constexpr std::size_t standard_font_count = 14;
inline constexpr std::uint32_t standard_first_code = 32;

struct StandardFontWidths {
    std::string_view name;
    // Codes 32 to 255 in 1/1000 em; 0: no glyph. Faces of the same widths share one table.
    const std::array<std::uint16_t, 224>* widths;
};

extern const std::array<StandardFontWidths, standard_font_count> standard_font_widths;

inline constexpr std::size_t symbolic_font_count = 2;

struct SymbolicFontText {
    std::string_view name;
    std::array<std::uint16_t, 224> unicode;  // codes 32 to 255; 0: none
};

// Symbol's and ZapfDingbats' built-in encodings, as the characters their glyphs show.
extern const std::array<SymbolicFontText, symbolic_font_count> symbolic_font_text;

// The widths of the standard font that `base_font` names (also by its common aliases, such as
// Arial for Helvetica, and with a subset prefix); false when it names none.
bool set_standard_widths(std::string_view base_font, GlyphWidths& widths);

// The Unicode character of each code of Symbol's or ZapfDingbats' built-in encoding when
// `base_font` names one of them (also by the metric copies' names); nullptr otherwise.
const std::array<std::uint16_t, 224>* symbolic_standard_text(std::string_view base_font);

}  // namespace pagemill::pdf
