#pragma once
// The tables behind glyph names (glyph_table.cpp, made from the glyph lists it names).
#include <cstddef>
#include <cstdint>

namespace pagemill::pdf::fonts {

extern const char glyph_names[];               // space-separated
extern const std::uint16_t glyph_code_points[];  // each name's, 0 for a string that names no glyph
extern const std::size_t glyph_count;
constexpr std::size_t standard_string_count = 391;  // the first names are the CFF standard strings
extern const char glyph_letter_runs[];          // "name text" pairs, space-separated
extern const std::uint8_t standard_encoding_sids[256];
extern const std::uint16_t mac_roman_upper[128];
extern const std::uint16_t mac_standard_glyph_names[258];  // positions in glyph_names

}  // namespace pagemill::pdf::fonts
