#include "slides/ppt_text_styles.h"

#include <utility>

#include "bounds.h"
#include "containers/little_endian.h"

namespace pagemill {
namespace {

// The fields of a run after its mask, in order: the mask bits that bring each and its size (0 for
// the counted tab stops).
using Fields = std::pair<std::uint32_t, std::size_t>;
constexpr Fields paragraph_fields[] = {
    {0x0000000f, 2}, {0x00000080, 2}, {0x00000010, 2}, {0x00000040, 2}, {0x00000020, 4}, {0x00000800, 2},
    {0x00001000, 2}, {0x00002000, 2}, {0x00004000, 2}, {0x00000100, 2}, {0x00000400, 2}, {0x00000200, 2},
    {0x00100000, 0}, {0x00010000, 2}, {0x000e0000, 2}, {0x00200000, 2}};
// After the style bits (their word holds the extension's index in bits 10 to 13): the fonts, size,
// colour, position and later additions.
constexpr Fields character_fields[] = {
    {0x0000ffff, 2}, {0x00010000, 2}, {0x00200000, 2}, {0x00400000, 2}, {0x00800000, 2}, {0x00020000, 2},
    {0x00040000, 4}, {0x00080000, 2}, {0x00100000, 4}, {0x01000000, 2}, {0x02000000, 2}, {0x04000000, 4}};
constexpr std::uint32_t extension_bits = 0x3c00;

// Moves past the fields `mask` brings; false when they run past `end`.
bool skip_fields(std::string_view d, std::size_t& at, std::size_t end, std::uint32_t mask, const auto& fields) {
    for (const auto& [bits, size] : fields) {
        if (!(mask & bits)) continue;
        if (size == 0) at += 2 + 4 * (at + 2 <= end ? u16le(d, at) : 0);
        else at += size;
    }
    return at <= end;
}

// The extension index of the character at each run's start: (position, index).
std::vector<std::pair<std::size_t, unsigned>> character_extensions(std::string_view d, std::size_t at, std::size_t text_size) {
    std::vector<std::pair<std::size_t, unsigned>> runs;
    std::size_t covered = 0;
    while (at + 8 <= d.size() && covered <= text_size) {
        std::size_t count = u32le(d, at);
        std::uint32_t mask = u32le(d, at + 4);
        at += 8;
        unsigned extension = (mask & extension_bits) && at + 2 <= d.size() ? (u16le(d, at) >> 10) & 0x0f : 0;
        if (count == 0 || !skip_fields(d, at, d.size(), mask, character_fields)) break;
        runs.emplace_back(covered, extension);
        covered += count;
    }
    return runs;
}

}  // namespace

std::vector<ParagraphStyle> paragraph_styles(std::string_view d, std::size_t text_size) {
    std::vector<ParagraphStyle> runs;
    std::size_t at = 0, covered = 0;
    while (at + 10 <= d.size() && covered <= text_size) {
        ParagraphStyle run{u32le(d, at), static_cast<int>(u16le(d, at + 4)), std::nullopt};
        std::uint32_t mask = u32le(d, at + 6);
        at += 10;
        if ((mask & 0x01) && at + 2 <= d.size()) run.bullet = (u16le(d, at) & 1) != 0;
        if (run.count == 0 || !skip_fields(d, at, d.size(), mask, paragraph_fields)) return runs;
        covered += run.count;
        runs.push_back(run);
    }
    // The character runs follow the paragraph runs that cover the text.
    auto characters = character_extensions(d, at, text_size);
    std::size_t start = 0, next = 0;
    for (ParagraphStyle& run : runs) {
        while (next + 1 < characters.size() && characters[next + 1].first <= start) ++next;
        if (next < characters.size() && characters[next].first <= start) run.extension = characters[next].second;
        start += run.count;
    }
    return runs;
}

std::vector<std::optional<int>> numbering_extensions(std::string_view d) {
    constexpr std::uint32_t picture_bullet = 0x00800000, has_number = 0x02000000, number_scheme = 0x01000000;
    std::vector<std::optional<int>> out;
    // Each entry: its paragraph part (mask, picture bullet, whether numbered, scheme and start), its
    // character part (mask, a further word) and its spelling part (mask, each field a word; an
    // entry with other fields cannot be told apart from the next and ends the list).
    for (std::size_t at = 0; at + 12 <= d.size() && out.size() < limits::max_pages;) {
        std::uint32_t mask = u32le(d, at);
        at += 4;
        if (mask & picture_bullet) at += 2;
        bool numbered = false;
        int start = 1;
        if ((mask & has_number) && at + 2 <= d.size()) {
            numbered = u16le(d, at) != 0;
            at += 2;
        }
        if ((mask & number_scheme) && at + 4 <= d.size()) {
            numbered = true;
            start = static_cast<int>(u16le(d, at + 2));
            at += 4;
        }
        if (at + 4 > d.size()) break;
        std::uint32_t character_mask = u32le(d, at);
        at += 4 + ((character_mask & 0x00100000) ? 4 : 0);
        if (at + 4 > d.size()) break;
        std::uint32_t spelling_mask = u32le(d, at);
        at += 4;
        if (spelling_mask & ~0x0047u) break;
        for (std::uint32_t bit : {0x01u, 0x02u, 0x04u, 0x40u})
            if (spelling_mask & bit) at += 2;
        out.push_back(numbered ? std::optional<int>(start) : std::nullopt);
    }
    return out;
}

}  // namespace pagemill
