#pragma once
// The cells of one sheet placed by row and column, counted against the document's bound; the
// rows come out in order, rows without cells left out.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bounds.h"
#include "text/markdown.h"

namespace pagemill {

class SheetGrid {
public:
    // The widest sheet spreadsheets make; cells past it are dropped.
    static constexpr std::uint32_t max_columns = 16384;

    explicit SheetGrid(std::size_t& document_cells) : cells_(document_cells) {}

    // False once the document holds too many cells.
    bool put(std::uint32_t row, std::uint32_t column, std::string text) {
        if (text.empty() || column >= max_columns) return true;
        if (++cells_ > limits::max_cells) return false;
        Row& cells = rows_[row];
        if (cells.size() <= column) cells.resize(column + 1);
        cells[column] = std::move(text);
        return true;
    }

    std::vector<Row> rows() && {
        std::vector<Row> out;
        out.reserve(rows_.size());
        for (auto& [index, row] : rows_) out.push_back(std::move(row));
        return out;
    }

private:
    std::size_t& cells_;
    std::map<std::uint32_t, Row> rows_;
};

}  // namespace pagemill
