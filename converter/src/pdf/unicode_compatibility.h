#pragma once
// Compatibility characters that fonts' ToUnicode maps and glyph names often give in place of the
// text's own: Kangxi radicals for the ideographs they stand for, Latin ligatures for their
// letters, Hebrew and Arabic presentation forms (a letter's shape at the start, middle or end of
// a word, or two letters joined) for their letters.
#include <cstdint>
#include <string>
#include <string_view>

namespace pagemill::pdf {

// The letters a compatibility character stands for; empty for any other code point.
std::string_view compatibility_letters(std::uint32_t code_point);

// A presentation form of a right-to-left script. Such a form stays one character until its line
// is in reading order, so that the letters of a joined pair keep theirs.
bool is_right_to_left_form(std::uint32_t code_point);

// Appends the code point as UTF-8, a compatibility character as its letters; a right-to-left
// presentation form, a character of every other kind as it is.
void append_text_character(std::string& out, std::uint32_t code_point);

}  // namespace pagemill::pdf
