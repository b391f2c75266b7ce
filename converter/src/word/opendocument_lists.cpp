#include "word/opendocument_lists.h"

#include <cstdlib>

namespace pagemill {
namespace {

constexpr std::size_t max_styles = 4096;

}  // namespace

void ListStyles::start(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    if (name == "list-style") {
        style_ = styles_.size() < max_styles ? &styles_[std::string(attribute(attributes, "name"))] : nullptr;
        return;
    }
    bool number = name == "list-level-style-number";
    if (!style_ || !(number || name == "list-level-style-bullet" || name == "list-level-style-image")) return;
    int at = std::atoi(std::string(attribute(attributes, "level")).c_str()) - 1;
    if (at < 0 || at >= ListNumbers::levels) return;
    Level& level = style_->levels[static_cast<std::size_t>(at)];
    level = Level{};
    if (!number) return;
    level.kind = ListKind::numbered;
    level.marked = !attribute(attributes, "num-format").empty();
    auto start = attribute(attributes, "start-value");
    if (!start.empty()) level.start = std::atoi(std::string(start).c_str());
}

ListStyles::Level ListStyles::level(const std::string& style, int level) const {
    auto found = styles_.find(style);
    if (found == styles_.end() || level < 0 || level >= ListNumbers::levels) return {};
    return found->second.levels[static_cast<std::size_t>(level)];
}

ListNumbers& ListStyles::numbers(const std::string& style) {
    if (styles_.size() >= max_styles) {
        auto found = styles_.find(style);
        return found == styles_.end() ? styles_.begin()->second.numbers : found->second.numbers;
    }
    return styles_[style].numbers;
}

}  // namespace pagemill
