/*
 * Replaces compatibility characters by their letters while text is appended. A code point's place
 * among the sorted ranges gives an index, and running sums of the letter lengths turn that index
 * into a slice of one shared text.
 */
#include "pdf/unicode_compatibility.h"

#include <vector>

#include "containers/xml.h"
#include "pdf/unicode_tables.h"

namespace pagemill::pdf {

namespace {

// Where each compatibility character's letters start in the text, read once from their lengths.
const std::vector<std::uint16_t>& letter_offsets() {
    // Built on the first call and kept. The extra last entry gives the final character an end, and
    // the 16-bit offsets require the whole text to stay below 65536 bytes.
    static const std::vector<std::uint16_t> offsets = [] {
        using namespace unicode;
        std::size_t count = 0;
        for (std::size_t r = 0; r < compatibility_range_count; ++r)
            count += compatibility_ranges[2 * r + 1] - compatibility_ranges[2 * r] + 1u;
        std::vector<std::uint16_t> out(count + 1, 0);
        for (std::size_t i = 0; i < count; ++i) out[i + 1] = static_cast<std::uint16_t>(out[i] + compatibility_lengths[i]);
        return out;
    }();
    return offsets;
}

}  // namespace

std::string_view compatibility_letters(std::uint32_t code_point) {
    using namespace unicode;
    // Counts the characters before the match: with ranges 10-12 and 20-21, code point 21 gets
    // index 3 + 1 = 4.
    std::size_t index = 0;
    for (std::size_t r = 0; r < compatibility_range_count; ++r) {
        std::uint32_t first = compatibility_ranges[2 * r], last = compatibility_ranges[2 * r + 1];
        // Only sorted ranges allow stopping here.
        if (code_point < first) return {};
        if (code_point <= last) {
            const auto& offsets = letter_offsets();
            index += code_point - first;
            return {compatibility_text + offsets[index], std::size_t(offsets[index + 1] - offsets[index])};
        }
        index += last - first + 1;
    }
    return {};
}

void append_text_character(std::string& out, std::uint32_t code_point) {
    if (std::string_view letters = compatibility_letters(code_point); !letters.empty()) {
        out += letters;
        return;
    }
    append_utf8(out, code_point);
}

}  // namespace pagemill::pdf
