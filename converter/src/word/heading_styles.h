#pragma once
// Heading levels named by paragraph style names, shared by the word-processing formats.
#include <string_view>

namespace pagemill {

// "Heading2", "heading 2" and "Title" name heading levels; other styles none (0).
int heading_level(std::string_view style);

}  // namespace pagemill
