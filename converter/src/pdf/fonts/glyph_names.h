#pragma once
// Glyph names as the text they stand for, and the encodings that are lists of glyph names.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pagemill::pdf::fonts {

// The text (UTF-8) a glyph name stands for, "" when it names nothing known: the glyph lists'
// names, "uniXXXX…" (several code points of four hex digits), "uXXXX" to "uXXXXXX", ligature
// names joined by "_" ("f_f_i"), a variant's suffix after "." left off ("a.sc"). Ligatures
// and compatibility forms come out as the letters they stand for; never a control character.
std::string glyph_text(std::string_view name);

// Text that shows letters: not empty, without control characters or U+FFFD.
bool is_letters(std::string_view text);

// A CFF string number (SID) below 391 as its standard string; "" for others.
std::string_view standard_string(std::size_t sid);

// A name of the Macintosh standard glyph order (TrueType 'post' tables) by its index below 258;
// "" for others.
std::string_view mac_glyph_name(std::size_t index);

// 256 glyph names, "" where a code has none.
using EncodingNames = std::array<std::string, 256>;

EncodingNames standard_encoding();

// Mac OS Roman as Unicode.
std::uint32_t mac_roman_to_unicode(std::uint8_t code);

}  // namespace pagemill::pdf::fonts
