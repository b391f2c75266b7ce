#pragma once
// A TrueType font program's character map (its 'cmap' table), read the other way round: the
// Unicode each glyph shows; and the tables of an sfnt font found by their tags.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pagemill::pdf::fonts {

struct TrueTypeMap {
    std::vector<std::uint32_t> unicode_by_glyph;  // from a Unicode subtable; 0 for none
};

TrueTypeMap read_truetype_cmap(std::string_view font);

// The bytes of one table of an sfnt (TrueType or OpenType) font by its four-letter tag; empty when
// the font has no such table or its directory points outside the data.
std::string_view sfnt_table(std::string_view font, std::string_view tag);

}  // namespace pagemill::pdf::fonts
