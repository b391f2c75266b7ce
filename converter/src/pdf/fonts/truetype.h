#pragma once
// A TrueType font program's character map (its 'cmap' table), read the other way round: the
// Unicode each glyph shows, and for symbolic fonts the glyph each single-byte code selects.
#include <cstdint>
#include <map>
#include <string_view>

namespace pagemill::pdf::fonts {

struct TrueTypeMap {
    std::map<std::uint32_t, std::uint32_t> unicode_by_glyph;  // from a Unicode subtable
    std::map<std::uint32_t, std::uint32_t> glyph_by_code;     // from a symbol or Macintosh subtable
};

TrueTypeMap read_truetype_cmap(std::string_view font);

}  // namespace pagemill::pdf::fonts
