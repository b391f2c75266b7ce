#pragma once
// The rows of a legacy PowerPoint table from its cells' places: the table is a group of text
// shapes, one for each cell the slide shows, a merged cell one shape over the places it covers.
#include <cstdint>
#include <string>
#include <vector>

#include "text/markdown.h"

namespace pagemill {

struct PlacedCell {
    std::int32_t top, left, bottom;
    std::string text;
};

// A row for each distinct top, a column for each distinct left; a cell merged over rows shows
// its text in each row it covers, one merged over columns in its first. A grid far larger than
// its cells (places that do not line up) gives each row its cells in order instead.
std::vector<Row> table_rows(const std::vector<PlacedCell>& cells);

}  // namespace pagemill
