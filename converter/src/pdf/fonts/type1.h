#pragma once
// A Type 1 font program's built-in encoding, from its clear-text part (FontFile).
#include <optional>
#include <string_view>

#include "pdf/fonts/glyph_names.h"

namespace pagemill::pdf::fonts {

// "/Encoding StandardEncoding def", or the "dup code /name put" entries of its own array.
std::optional<EncodingNames> read_type1_encoding(std::string_view program);

}  // namespace pagemill::pdf::fonts
