/*
 * Builds up list styles from start tags as they come in: a list-style tag makes its style current,
 * and the level tags after it fill that style until the next list-style tag.
 */
#include "opendocument_lists.h"

#include <cstdlib>

namespace pagemill {
namespace {

constexpr std::size_t max_styles = 4096;

}  // namespace

void ListStyles::start(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    if (name == "list-style") {
        // With 4096 names held style_ turns null, and the level tags that follow are skipped.
        style_ = styles_.size() < max_styles ? &styles_[std::string(attribute(attributes, "name"))] : nullptr;
        return;
    }
    bool number = name == "list-level-style-number";
    if (!style_ || !(number || name == "list-level-style-bullet" || name == "list-level-style-image")) return;
    // The attribute counts levels from 1, so "1" is stored under key 0.
    int at = std::atoi(std::string(attribute(attributes, "level")).c_str()) - 1;
    Level& level = (*style_)[at];
    // A level given twice starts again from the defaults.
    level = Level{};
    if (!number) return;
    level.kind = ListKind::numbered;
    level.marked = !attribute(attributes, "num-format").empty();
    auto start = attribute(attributes, "start-value");
    if (!start.empty()) level.start = std::atoi(std::string(start).c_str());
}

ListStyles::Level ListStyles::level(std::string_view style, int level) const {
    auto found = styles_.find(style);
    if (found == styles_.end()) return {};
    auto at = found->second.find(level);
    return at == found->second.end() ? Level{} : at->second;
}

}  // namespace pagemill
