#pragma once
// OpenDocument list styles: which mark each level of a list shows, and the number it starts at.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markdown.h"
#include "xml.h"

namespace pagemill {

class ListStyles {
public:
    struct Level {
        ListKind kind = ListKind::bullet;
        bool marked = true;  // a number format of "" shows no mark
        int start = 1;
    };

    // Every start tag of a styles part (or the automatic styles of the content); list styles are kept.
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes);
    // The level (0-based) of a list style; a bullet for a style or level not known.
    Level level(std::string_view style, int level) const;

private:
    std::map<std::string, std::map<int, Level>, std::less<>> styles_;
    std::map<int, Level>* style_ = nullptr;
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
