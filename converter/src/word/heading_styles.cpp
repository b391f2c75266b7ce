/*
 * Matches style names with spaces and case removed, so spelling variants give one level.
 */
#include "word/heading_styles.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pagemill {

int heading_level(std::string_view style) {
    std::string lower;
    for (char c : style)
        if (c != ' ') lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "title") return 1;
    // Exactly one digit may follow: "heading 0" is raised to 1, "heading 10" gives 0.
    if (lower.starts_with("heading") && lower.size() == 8 && std::isdigit(static_cast<unsigned char>(lower[7])))
        return std::max(1, lower[7] - '0');
    return 0;
}

}  // namespace pagemill
