/*
 * Builds list and outline styles from start tags, then hands out their levels and numbers. A
 * style's tag sets `style_`, and the level tags after it fill that style, so tags must arrive in
 * document order. Each style keeps its definition and its running numbers in one entry; the
 * outline has an entry of its own outside the map.
 */
#include "word/opendocument_lists.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pagemill {
namespace {

constexpr std::size_t max_styles = 4096;

// Counts a to z, then aa, with no zero digit, hence the `number - 1`: 28 gives b, then 1 gives a,
// so "ab". Zero or less gives "".
std::string letters(int number, char first) {
    std::string out;
    for (; number > 0; number = (number - 1) / 26) out.insert(out.begin(), static_cast<char>(first + (number - 1) % 26));
    return out;
}

std::string roman(int number, bool upper) {
    static constexpr std::pair<int, const char*> steps[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
                                                           {50, "l"},   {40, "xl"},  {10, "x"},  {9, "ix"},   {5, "v"},   {4, "iv"}, {1, "i"}};
    // Numbers outside 1 to 3999 are written in digits.
    if (number <= 0 || number >= 4000) return std::to_string(number);
    std::string out;
    for (const auto& [value, text] : steps)
        for (; number >= value; number -= value) out += text;
    if (upper)
        for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Any other format, the empty one included, comes out as digits.
std::string formatted(int number, std::string_view format) {
    if (format == "a" || format == "A") return letters(number, format[0]);
    if (format == "i" || format == "I") return roman(number, format == "I");
    return std::to_string(number);
}

}  // namespace

void ListStyles::start(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    if (name == "list-style") {
        // Once the map is full, null makes the level tags that follow be ignored. Map entries do
        // not move, so the pointer outlasts later insertions.
        style_ = styles_.size() < max_styles ? &styles_[std::string(attribute(attributes, "name"))] : nullptr;
        return;
    }
    if (name == "outline-style") {
        style_ = &outline_;
        return;
    }
    bool number = name == "list-level-style-number" || name == "outline-level-style";
    if (!style_ || !(number || name == "list-level-style-bullet" || name == "list-level-style-image")) return;
    int at = std::atoi(std::string(attribute(attributes, "level")).c_str()) - 1;
    if (at < 0 || at >= ListNumbers::levels) return;
    Level& level = style_->levels[static_cast<std::size_t>(at)];
    // A level defined again keeps nothing of its earlier definition.
    level = Level{};
    if (!number) return;
    level.kind = ListKind::numbered;
    level.format = attribute(attributes, "num-format");
    level.marked = !level.format.empty();
    auto start = attribute(attributes, "start-value");
    if (!start.empty()) level.start = std::atoi(std::string(start).c_str());
    auto shown = attribute(attributes, "display-levels");
    // At most `at + 1`, so the loop over outer levels in next_outline_number never starts below 0.
    if (!shown.empty()) level.display_levels = std::clamp(std::atoi(std::string(shown).c_str()), 1, at + 1);
    level.prefix = attribute(attributes, "num-prefix");
    level.suffix = attribute(attributes, "num-suffix");
}

std::string ListStyles::next_outline_number(int level) {
    if (level < 0 || level >= ListNumbers::levels) return {};
    const Level& shown = outline_.levels[static_cast<std::size_t>(level)];
    // Taken before the check, so a level that shows no number is still counted.
    int number = outline_.numbers.next(level, shown.start);
    if (shown.kind != ListKind::numbered || !shown.marked) return {};
    std::string label;
    // With level 2 showing 2 levels, only level 1 is added: counts of 3 and 4 give "3.4".
    for (int above = level - shown.display_levels + 1; above < level; ++above) {
        const Level& outer = outline_.levels[static_cast<std::size_t>(above)];
        label += formatted(outline_.numbers.count(above).value_or(outer.start), outer.format) + ".";
    }
    return shown.prefix + label + formatted(number, shown.format) + shown.suffix;
}

ListStyles::Level ListStyles::level(const std::string& style, int level) const {
    auto found = styles_.find(style);
    if (found == styles_.end() || level < 0 || level >= ListNumbers::levels) return {};
    return found->second.levels[static_cast<std::size_t>(level)];
}

ListNumbers& ListStyles::numbers(const std::string& style) {
    // When full, no entry is added: unknown styles share the first entry's numbers.
    if (styles_.size() >= max_styles) {
        auto found = styles_.find(style);
        return found == styles_.end() ? styles_.begin()->second.numbers : found->second.numbers;
    }
    return styles_[style].numbers;
}

}  // namespace pagemill
