#pragma once
// The lists of a legacy Word document: which mark each level of a list shows.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "markdown.h"

namespace pagemill {

class WordLists {
public:
    // `lists`: the list table and the level records that follow it to the end of the table
    // stream; `list_table_size`: the list table's own size; `overrides`: the override table.
    // Damaged tables give the lists read before the damage.
    WordLists(std::string_view lists, std::size_t list_table_size, std::string_view overrides);

    // The mark of a paragraph in list override `list` (1-based) at `level`: none when that
    // level shows no mark; a bullet when the list is unknown.
    std::optional<ListKind> kind(int list, int level) const;

private:
    std::map<std::int32_t, std::vector<std::uint8_t>> lists_;  // by list id: the number format of each level
    std::vector<std::int32_t> override_lists_;  // the list id of each override
};

}  // namespace pagemill
