#pragma once
// OpenDocument lists: which mark each level of a list style shows and the number it starts
// at, and the numbers the lists of each style have reached.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "text/list_numbers.h"
#include "containers/xml.h"

namespace pagemill {

class ListStyles {
public:
    struct Level {
        ListKind kind = ListKind::bullet;
        bool marked = true;  // a number format of "" shows no mark
        int start = 1;
        // How a number is shown: its format ("1", "a", "A", "i", "I"), the levels above whose
        // numbers it shows too, and the text around them.
        std::string format;
        int display_levels = 1;
        std::string prefix, suffix;
    };

    // Every start tag of a styles part (or the automatic styles of the content); list styles are kept.
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes);
    // The level (0-based) of a list style; a bullet for a style or level not known.
    Level level(const std::string& style, int level) const;
    // The numbers of the lists of a style.
    ListNumbers& numbers(const std::string& style);
    // The number the next heading at `level` (0-based) shows by the outline numbering, as
    // "1.2." or "A"; "" for a level that shows none.
    std::string next_outline_number(int level);

private:
    struct Style {
        std::array<Level, ListNumbers::levels> levels{};
        ListNumbers numbers;
    };
    std::map<std::string, Style> styles_;
    Style outline_;
    Style* style_ = nullptr;  // the list or outline style being read
};

// A part read only for its list styles.
class ListStylesReader : public XmlHandler {
public:
    explicit ListStylesReader(ListStyles& styles) : styles_(styles) {}
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override { styles_.start(name, attributes); }
    void end(std::string_view) override {}
    void text(std::string_view) override {}

private:
    ListStyles& styles_;
};

}  // namespace pagemill
