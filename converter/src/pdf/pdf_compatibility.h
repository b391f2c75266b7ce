#pragma once
// Compatibility characters that fonts' ToUnicode maps often name in place of the text's own:
// Kangxi radicals for the ideographs they stand for, Latin ligatures for their letters.
#include <cstdint>
#include <string>

namespace pagemill::pdf {

// Appends the code point as UTF-8, a Kangxi radical (U+2F00–U+2FD5) as its unified ideograph
// and a Latin ligature (U+FB00–U+FB06) as its letters; every other code point as it is.
void append_text_character(std::string& out, std::uint32_t code_point);

}  // namespace pagemill::pdf
