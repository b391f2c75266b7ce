#pragma once
// What a TrueType font program tells of its glyphs' text: its character map (its 'cmap' table)
// read the other way round, the Unicode each glyph shows; the glyphs its symbol or Macintosh
// subtable gives single-byte codes; its glyph names ('post' table); and the tables of an sfnt
// font found by their tags.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pagemill::pdf::fonts {

struct TrueTypeMap {
    std::vector<std::uint32_t> unicode_by_glyph;  // from a Unicode subtable; 0 for none
};

TrueTypeMap read_truetype_cmap(std::string_view font);

// The glyph of each single-byte code through a symbol subtable (3,0), where the code may stand at
// U+F000, U+F100 or U+F200 on, or else a Macintosh Roman one (1,0); 0 for none.
std::array<std::uint32_t, 256> read_truetype_code_glyphs(std::string_view font);

// The glyph names of a 'post' table of format 1.0 or 2.0, by glyph, as views of the font's bytes
// (or of the standard names); empty for other formats.
std::vector<std::string_view> read_truetype_glyph_names(std::string_view font);

// The bytes of one table of an sfnt (TrueType or OpenType) font by its four-letter tag; empty when
// the font has no such table or its directory points outside the data.
std::string_view sfnt_table(std::string_view font, std::string_view tag);

}  // namespace pagemill::pdf::fonts
