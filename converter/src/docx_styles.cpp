/*
 * Reads the paragraph styles into a map by id, then answers questions about a style by walking
 * from it through its bases. Both lookups go through each_in_chain, which stops at the first style
 * that settles the question. Values are stored as the file gives them and interpreted only at
 * lookup, so a base may be defined after the style that uses it.
 */
#include "docx_styles.h"

#include <cstdlib>

#include "heading_styles.h"
#include "xml.h"

namespace pagemill {
namespace {

constexpr std::size_t max_styles = 4096;
// Also what ends the walk when two styles name each other as base.
constexpr std::size_t max_chain = 16;
constexpr int body_text_level = 9;

int number(std::string_view value) { return std::atoi(std::string(value).c_str()); }

class StylesReader : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "style") {
            in_style_ = attribute(attributes, "type") == "paragraph" && styles.size() < max_styles;
            // Map entries do not move, so the pointer holds while later styles are added.
            if (in_style_) style_ = &styles[std::string(attribute(attributes, "styleId"))];
            return;
        }
        // Properties outside a kept paragraph style, such as document defaults or character
        // styles, are ignored.
        if (!in_style_) return;
        auto value = attribute(attributes, "val");
        if (name == "name") style_->name = value;
        else if (name == "basedOn") style_->base = value;
        else if (name == "outlineLvl") style_->outline_level = number(value);
        else if (name == "numId") style_->numbering_id = number(value);
        else if (name == "ilvl") style_->numbering_level = number(value);
    }
    void end(std::string_view name) override {
        if (name == "style") in_style_ = false;
    }
    void text(std::string_view) override {}

    std::map<std::string, DocxStyles::Style, std::less<>> styles;

private:
    bool in_style_ = false;
    DocxStyles::Style* style_ = nullptr;
};

}  // namespace

Result<DocxStyles> DocxStyles::read(std::string_view xml) {
    DocxStyles styles;
    if (xml.empty()) return styles;
    StylesReader reader;
    if (auto failed = read_xml(xml, reader)) return *failed;
    styles.styles_ = std::move(reader.styles);
    return styles;
}

template <class Visit>
void DocxStyles::each_in_chain(std::string_view id, Visit visit) const {
    // The visitor returns true to stop. An empty or undefined base ends the walk too.
    for (std::size_t step = 0; step < max_chain && !id.empty(); ++step) {
        auto found = styles_.find(id);
        if (found == styles_.end() || visit(found->second)) return;
        id = found->second.base;
    }
}

int DocxStyles::heading_level(std::string_view id) const {
    if (!styles_.contains(id)) return pagemill::heading_level(id);
    int level = 0;
    each_in_chain(id, [&](const Style& style) {
        // An outline level settles the matter even when it yields 0, so a style based on "heading
        // 1" with level 9 is body text. Without one the name is tried, and a result of 0 moves on
        // to the base.
        if (style.outline_level) level = *style.outline_level >= 0 && *style.outline_level < body_text_level ? *style.outline_level + 1 : 0;
        else level = pagemill::heading_level(style.name);
        return style.outline_level || level > 0;
    });
    return level;
}

std::optional<NumberingRef> DocxStyles::numbering(std::string_view id) const {
    std::optional<NumberingRef> found;
    each_in_chain(id, [&](const Style& style) {
        // An id of 0 also counts as found, so a style can switch off the numbering of its base.
        if (style.numbering_id) found = NumberingRef{*style.numbering_id, style.numbering_level.value_or(0)};
        return found.has_value();
    });
    return found;
}

}  // namespace pagemill
