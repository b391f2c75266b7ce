#pragma once
// Word's field instructions, as the legacy and rich-text formats store them.
#include <optional>
#include <string>
#include <string_view>

namespace pagemill {

// The address a HYPERLINK instruction points to (`HYPERLINK "address" \o "tip"`); none for other
// fields and for links to a place in the document alone (`HYPERLINK \l "bookmark"`).
std::optional<std::string> hyperlink_address(std::string_view instruction);

// The number a list item's written mark begins with ("3." or " 12)"); none for a bullet or letter.
std::optional<int> leading_number(std::string_view mark);

}  // namespace pagemill
