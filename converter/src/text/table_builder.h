#pragma once
// Rows and cells collected while reading a table, with a bound on the cells of a document.
#include <cstddef>
#include <vector>

#include "bounds.h"
#include "text/markdown.h"

namespace pagemill {

class TableBuilder {
public:
    void row() { rows_.emplace_back(); }
    // False once the document holds too many cells.
    bool cell(std::string text = {}) {
        if (++cells_ > limits::max_cells) return false;
        if (rows_.empty()) rows_.emplace_back();
        rows_.back().push_back(std::move(text));
        return true;
    }
    void append(std::string_view text) {
        if (!rows_.empty() && !rows_.back().empty()) rows_.back().back() += text;
    }
    Row last_row() const { return rows_.empty() ? Row{} : rows_.back(); }
    // Hands the rows to the writer and starts again.
    void flush(MarkdownWriter& writer) {
        writer.table(rows_);
        rows_.clear();
    }

private:
    std::vector<Row> rows_;
    std::size_t cells_ = 0;
};

}  // namespace pagemill
