#pragma once
// What a rich-text header says about the body's paragraphs: which styles are headings (from the
// stylesheet) and which mark each level of a list shows (from the list and override tables).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/markdown.h"

namespace pagemill {

class RtfTables {
public:
    // Inside one stylesheet entry: its control words, its text (the name, ended by ';'), its end.
    void style_word(std::string_view word, std::optional<int> parameter);
    void style_text(std::string_view text);
    void end_style();
    // Inside the list table and the override table.
    void list_word(std::string_view word, std::optional<int> parameter);
    void end_list();
    void override_word(std::string_view word, std::optional<int> parameter);
    void end_override();

    // The heading level (1-based) a paragraph style gives, or 0.
    int heading_level(int style) const;
    struct ListLevel {
        ListKind kind = ListKind::bullet;
        int start = 1;
    };
    // The mark of a paragraph in list `ls` at `level`: none when that level shows no mark;
    // a bullet when the list is unknown.
    std::optional<ListLevel> list_level(int ls, int level) const;

private:
    struct Style {
        int number = 0;
        bool paragraph = true;
        std::optional<int> outline_level;
        std::string name;
        bool name_done = false;
    };
    struct Level {
        int format = 0;
        int start = 1;
    };
    struct List {
        int id = 0;
        std::vector<Level> levels;
    };
    struct Override {
        int list = 0;
        int ls = 0;
    };
    Style style_;
    std::map<int, int> heading_styles_;  // style number to level
    List list_;
    std::map<int, std::vector<Level>> lists_;  // by list id
    Override override_;
    std::map<int, int> overrides_;  // ls to list id
};

}  // namespace pagemill
