#pragma once
// Rows and cells collected while reading a table, laid out row by row, with a bound on the cells
// of a document. A cell that spans rows repeats its text in each row it covers, so that a row read
// alone keeps its facts; the further columns of a cell that spans columns stay empty.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bounds.h"
#include "text/markdown.h"

namespace pagemill {

class TableBuilder {
public:
    // Spans of more rows or columns than a table can hold are cut to this.
    static constexpr std::size_t max_span = 1000;
    // The widest table kept; cells past it are dropped.
    static constexpr std::size_t max_columns = 16384;

    // Starts a row (the row before is complete).
    void row();
    // A cell of the row at the next place that no cell above covers, spanning `columns` and `rows`
    // (cut to 1 … max_span). The places it covers get no cells of their own: formats that write
    // cells for them leave those out, or mark them with `merge_above`. False once the document
    // holds too many cells.
    bool cell(std::string text = {}, std::size_t columns = 1, std::size_t rows = 1);
    // Text added to the last cell.
    void append(std::string_view text);
    // The last cell spans `columns` columns.
    void span_columns(std::size_t columns);
    // The last cell (or the open row's cell at `index`) continues the cell above it, a vertical
    // merge written as one cell in each row: it shows that cell's text.
    void merge_above();
    void merge_above(std::size_t index);

    // The last row again, `times` more times (within the places cells above cover); false once
    // the document holds too many cells.
    bool repeat_last_row(std::size_t times);
    // Hands the rows to the writer and starts again; false when the document holds too many cells.
    bool flush(MarkdownWriter& writer);
    bool too_many() const { return too_many_; }

private:
    struct Cell {
        std::string text;
        std::size_t columns;
        std::size_t rows;
        bool merged_above;
    };
    struct Cover {
        std::size_t rows = 0;  // below the cell that still show it
        std::string text;      // its text in its first column, nothing in the others
    };
    void lay_out();
    void put(Row& row, std::string text);

    std::vector<Row> rows_;
    std::vector<Cell> open_;  // of the row being read
    bool row_open_ = false;
    std::vector<Cover> covers_;  // by column
    std::size_t cells_ = 0;    // laid out in the document
    std::size_t pending_ = 0;  // the places the open row's cells will take
    bool too_many_ = false;
};

}  // namespace pagemill
