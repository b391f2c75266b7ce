#pragma once
// The numbering part of a Word document: which mark each level of a numbering shows and the
// numbers its paragraphs carry, counted in document order. Numbering instances of one
// definition count on together; an instance's start override restarts its level once.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "list_numbers.h"
#include "markdown.h"
#include "pagemill/pagemill.h"

namespace pagemill {

class DocxNumbering {
public:
    // The numbering of "word/numbering.xml"; none for a document without one.
    static Result<DocxNumbering> read(std::string_view xml);

    // The mark of the next paragraph of instance `id` at `level`: none when the level shows no
    // mark (its format is "none"); a bullet for an instance the part does not define.
    std::optional<ListMark> next(int id, int level);

    struct Level {
        std::string format = "decimal";
        int start = 1;
    };
    struct Definition {
        std::map<int, Level> levels;
        ListNumbers numbers;
    };
    struct Instance {
        int definition = 0;
        std::map<int, int> start_overrides;  // level to the number it restarts at
        bool used = false;
    };

private:
    std::map<int, Definition> definitions_;
    std::map<int, Instance> instances_;
    friend class NumberingReader;
};

}  // namespace pagemill
