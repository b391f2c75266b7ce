#pragma once
// What the styles part of a Word document says about a paragraph style: the heading level it
// gives (by its outline level or its name) and the numbering it attaches, following its bases.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "containers/xml.h"

namespace pagemill {

// A paragraph's place in a numbering: the numbering instance and the level.
struct NumberingRef {
    int id = 0;
    int level = 0;
};

// Filled by reading "word/styles.xml" through it; without that part it knows no styles.
class DocxStyles : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override;
    void end(std::string_view name) override;
    void text(std::string_view) override {}

    // The heading level (1-based) of a paragraph style, or 0. A style the part does not define
    // is judged by its id ("Heading1").
    int heading_level(const std::string& id) const;
    std::optional<NumberingRef> numbering(const std::string& id) const;

private:
    struct Style {
        std::string name;
        std::string base;
        std::optional<int> outline_level;
        std::optional<int> numbering_id;
        std::optional<int> numbering_level;
    };
    // The style and its bases, nearest first, until `visit` answers true; within a bound on the chain.
    template <class Visit>
    void each_in_chain(const std::string& id, Visit visit) const;

    std::map<std::string, Style> styles_;
    Style* style_ = nullptr;  // the paragraph style being read
};

}  // namespace pagemill
