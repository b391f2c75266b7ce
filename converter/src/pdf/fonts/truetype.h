#pragma once
// A TrueType font program's character map (its 'cmap' table), read the other way round: the
// Unicode each glyph shows.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pagemill::pdf::fonts {

struct TrueTypeMap {
    std::vector<std::uint32_t> unicode_by_glyph;  // from a Unicode subtable; 0 for none
};

TrueTypeMap read_truetype_cmap(std::string_view font);

}  // namespace pagemill::pdf::fonts
