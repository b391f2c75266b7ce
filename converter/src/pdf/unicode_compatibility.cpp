#include "pdf/unicode_compatibility.h"

#include <algorithm>

#include "containers/xml.h"
#include "pdf/unicode_tables.h"

namespace pagemill::pdf {

std::string_view compatibility_letters(std::uint32_t code_point) {
    using namespace unicode;
    const std::uint16_t* end = compatibility_characters + compatibility_count;
    const std::uint16_t* found = std::lower_bound(compatibility_characters, end, code_point);
    if (found == end || *found != code_point) return {};
    std::size_t i = static_cast<std::size_t>(found - compatibility_characters);
    return {compatibility_text + compatibility_offsets[i], std::size_t(compatibility_offsets[i + 1] - compatibility_offsets[i])};
}

bool is_right_to_left_form(std::uint32_t code_point) {
    return (code_point >= 0xfb1d && code_point <= 0xfdff) || (code_point >= 0xfe70 && code_point <= 0xfeff);
}

void append_text_character(std::string& out, std::uint32_t code_point) {
    if (!is_right_to_left_form(code_point))
        if (std::string_view letters = compatibility_letters(code_point); !letters.empty()) {
            out += letters;
            return;
        }
    append_utf8(out, code_point);
}

}  // namespace pagemill::pdf
