/*
 * Uses the sorted distinct tops and lefts as a grid's coordinates, so that a cell's row and column
 * are the ranks of its top and left; a grid too sparse for its cells gives way to ordered maps.
 */
#include "slides/ppt_table.h"

#include <algorithm>
#include <map>

namespace pagemill {
namespace {

std::vector<std::int32_t> distinct(std::vector<std::int32_t> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// `values` must be sorted and hold `value`: 30 in {10, 30, 50} gives 1.
std::size_t index_of(const std::vector<std::int32_t>& values, std::int32_t value) {
    return static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
}

}  // namespace

std::vector<Row> table_rows(const std::vector<PlacedCell>& cells) {
    std::vector<std::int32_t> tops, lefts;
    for (const PlacedCell& cell : cells) {
        tops.push_back(cell.top);
        lefts.push_back(cell.left);
    }
    tops = distinct(std::move(tops));
    lefts = distinct(std::move(lefts));
    std::vector<Row> rows;
    // 100 cells sharing no top or left would need 10000 places against a limit of 464.
    if (tops.size() * lefts.size() > 4 * cells.size() + 64) {
        std::map<std::int32_t, std::map<std::int32_t, std::string>> ordered;
        for (const PlacedCell& cell : cells) ordered[cell.top][cell.left] = cell.text;
        for (const auto& [top, row] : ordered) {
            rows.emplace_back();
            for (const auto& [left, text] : row) rows.back().push_back(text);
        }
        return rows;
    }
    rows.assign(tops.size(), Row(lefts.size()));
    for (const PlacedCell& cell : cells) {
        std::size_t first = index_of(tops, cell.top), column = index_of(lefts, cell.left);
        // The first row is filled even if `bottom` is not below `top`; a place keeps the first
        // text it gets.
        for (std::size_t row = first; row < tops.size() && (row == first || tops[row] < cell.bottom); ++row)
            if (rows[row][column].empty()) rows[row][column] = cell.text;
    }
    return rows;
}

}  // namespace pagemill
