#include "word/docx_styles.h"

#include <cstdlib>

#include "word/heading_styles.h"

namespace pagemill {
namespace {

constexpr std::size_t max_styles = 4096;
constexpr std::size_t max_chain = 16;
constexpr int body_text_level = 9;

int number(std::string_view value) { return std::atoi(std::string(value).c_str()); }

}  // namespace

void DocxStyles::start(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    if (name == "style") {
        bool paragraph = attribute(attributes, "type") == "paragraph" && styles_.size() < max_styles;
        style_ = paragraph ? &styles_[std::string(attribute(attributes, "styleId"))] : nullptr;
        return;
    }
    if (!style_) return;
    auto value = attribute(attributes, "val");
    if (name == "name") style_->name = value;
    else if (name == "basedOn") style_->base = value;
    else if (name == "outlineLvl") style_->outline_level = number(value);
    else if (name == "numId") style_->numbering_id = number(value);
    else if (name == "ilvl") style_->numbering_level = number(value);
}

void DocxStyles::end(std::string_view name) {
    if (name == "style") style_ = nullptr;
}

template <class Visit>
void DocxStyles::each_in_chain(const std::string& id, Visit visit) const {
    const std::string* at = &id;
    for (std::size_t step = 0; step < max_chain && !at->empty(); ++step) {
        auto found = styles_.find(*at);
        if (found == styles_.end() || visit(found->second)) return;
        at = &found->second.base;
    }
}

int DocxStyles::heading_level(const std::string& id) const {
    if (!styles_.contains(id)) return pagemill::heading_level(id);
    int level = 0;
    each_in_chain(id, [&](const Style& style) {
        if (style.outline_level) level = *style.outline_level >= 0 && *style.outline_level < body_text_level ? *style.outline_level + 1 : 0;
        else level = pagemill::heading_level(style.name);
        return style.outline_level || level > 0;
    });
    return level;
}

std::optional<NumberingRef> DocxStyles::numbering(const std::string& id) const {
    std::optional<NumberingRef> found;
    each_in_chain(id, [&](const Style& style) {
        if (style.numbering_id) found = NumberingRef{*style.numbering_id, style.numbering_level.value_or(0)};
        return found.has_value();
    });
    return found;
}

}  // namespace pagemill
