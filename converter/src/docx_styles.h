#pragma once
// What the styles part of a Word document says about a paragraph style: the heading level it
// gives (by its outline level or its name) and the numbering it attaches, following its bases.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pagemill/pagemill.h"

namespace pagemill {

// A paragraph's place in a numbering: the numbering instance and the level.
struct NumberingRef {
    int id = 0;
    int level = 0;
};

class DocxStyles {
public:
    // The styles of "word/styles.xml"; none for a document without one.
    static Result<DocxStyles> read(std::string_view xml);

    // The heading level (1-based) of a paragraph style, or 0. A style the part does not define
    // is judged by its id ("Heading1").
    int heading_level(std::string_view id) const;
    std::optional<NumberingRef> numbering(std::string_view id) const;

    struct Style {
        std::string name;
        std::string base;
        std::optional<int> outline_level;
        std::optional<int> numbering_id;
        std::optional<int> numbering_level;
    };

private:
    // The style and its bases, nearest first, within a bound on the chain.
    template <class Visit>
    void each_in_chain(std::string_view id, Visit visit) const;
    std::map<std::string, Style, std::less<>> styles_;
};

}  // namespace pagemill
