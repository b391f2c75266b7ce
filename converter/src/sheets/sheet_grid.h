#pragma once
// The cells of one sheet placed by row and column, counted against the document's bound; the
// rows come out in order, rows without cells left out.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bounds.h"
#include "text/markdown.h"

namespace pagemill {

// Cells merged into one: its rows and its first column.
struct MergedRange {
    std::uint32_t first_row;
    std::uint32_t last_row;
    std::uint32_t column;
};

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

    // A merged range: the text of its first cell shown in the same column of each row below it
    // within the range that holds cells (a row left empty stays out); its other columns stay empty.
    // False once the document holds too many cells.
    bool merge(const MergedRange& range) {
        auto origin = rows_.find(range.first_row);
        std::uint32_t column = range.column;
        if (origin == rows_.end() || column >= origin->second.size() || origin->second[column].empty()) return true;
        const std::string text = origin->second[column];
        for (auto row = std::next(origin); row != rows_.end() && row->first <= range.last_row; ++row) {
            // Each row looked at counts, so that many ranges over many rows stay within the bound.
            if (++cells_ > limits::max_cells) return false;
            Row& cells = row->second;
            if (cells.size() <= column) cells.resize(column + 1);
            if (cells[column].empty()) cells[column] = text;
        }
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
