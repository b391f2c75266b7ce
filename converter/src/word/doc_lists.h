#pragma once
// The lists of a legacy Word document: which mark each level of a list shows, and the numbers
// its paragraphs carry in document order. Overrides of one list count on together; an
// override that sets a level's start restarts it once.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "text/list_numbers.h"

namespace pagemill {

class WordLists {
public:
    // `lists`: the list table and the level records that follow it to the end of the table
    // stream; `list_table_size`: the list table's own size; `overrides`: the override table.
    // Damaged tables give the lists read before the damage.
    WordLists(std::string_view lists, std::size_t list_table_size, std::string_view overrides);

    // The mark of the next paragraph in list override `list` (1-based) at `level`: none when
    // that level shows no mark; a bullet when the list is unknown.
    std::optional<ListMark> next(int list, int level);

private:
    struct Level {
        std::uint8_t format = 0;
        int start = 1;
    };
    struct List {
        std::vector<Level> levels;
        ListNumbers numbers;
    };
    struct Override {
        std::int32_t list = 0;
        std::map<int, int> starts;  // level to the number it restarts at
        bool used = false;
    };
    std::map<std::int32_t, List> lists_;  // by list id
    std::vector<Override> overrides_;
};

}  // namespace pagemill
