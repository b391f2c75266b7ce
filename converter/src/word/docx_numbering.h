#pragma once
// The numbering part of a Word document: which mark each level of a numbering shows and the
// numbers its paragraphs carry, counted in document order. Numbering instances of one
// definition count on together; an instance's start override restarts its level once.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "text/list_numbers.h"
#include "containers/xml.h"

namespace pagemill {

// Filled by reading "word/numbering.xml" through it; without that part it knows no numbering.
class DocxNumbering : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override;
    void end(std::string_view name) override;
    void text(std::string_view) override {}

    // The mark of the next paragraph of instance `id` at `level`: none when the level shows no
    // mark (its format is "none"); a bullet for an instance the part does not define.
    std::optional<ListMark> next(int id, int level);

private:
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
    std::map<int, Definition> definitions_;
    std::map<int, Instance> instances_;
    // What is being read.
    Definition* definition_ = nullptr;
    Level* level_ = nullptr;
    Instance* instance_ = nullptr;
    int override_level_ = 0;
};

}  // namespace pagemill
