#pragma once
// Compatibility characters that fonts' ToUnicode maps and glyph names often give in place of the
// text's own: Kangxi radicals for the ideographs they stand for, Latin ligatures for their
// letters. Hebrew and Arabic presentation forms (a letter's shape at the start, middle or end of
// a word, or two letters joined) stay one character until their line is in reading order, so that
// the letters of a joined pair keep theirs: the right-to-left table has their letters
// (right_to_left_table.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace pagemill::pdf {

// The letters a compatibility character stands for; empty for any other code point.
std::string_view compatibility_letters(std::uint32_t code_point);

// Appends the code point as UTF-8, a compatibility character as its letters.
void append_text_character(std::string& out, std::uint32_t code_point);

}  // namespace pagemill::pdf
