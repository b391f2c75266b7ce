/*
 * Keeps the open row's cells unplaced until the next row, a repeat or a flush, so that late spans
 * and merges still count when columns are given out. Covers carry the text of row-spanning cells
 * into the rows laid out later. The cell count and the too-many flag outlive a flush, so the bound
 * spans all tables of one builder.
 */
#include "text/table_builder.h"

#include <algorithm>

namespace pagemill {
namespace {

std::size_t cut_span(std::size_t span) { return std::clamp<std::size_t>(span, 1, TableBuilder::max_span); }

}  // namespace

void TableBuilder::row() {
    lay_out();
    row_open_ = true;
}

bool TableBuilder::cell(std::string text, std::size_t columns, std::size_t rows) {
    columns = cut_span(columns);
    pending_ += columns;
    if (cells_ + pending_ > limits::max_cells) too_many_ = true;
    if (too_many_) return false;
    row_open_ = true;
    open_.push_back({std::move(text), columns, cut_span(rows), false});
    return true;
}

void TableBuilder::append(std::string_view text) {
    if (!open_.empty()) open_.back().text += text;
}

void TableBuilder::span_columns(std::size_t columns) {
    if (open_.empty()) return;
    columns = cut_span(columns);
    // Only growth is added, since cell() counted the old width: going from 1 to 3 adds 2, and
    // narrowing takes nothing back.
    pending_ += columns - std::min(columns, open_.back().columns);
    if (cells_ + pending_ > limits::max_cells) too_many_ = true;
    open_.back().columns = columns;
}

void TableBuilder::merge_above() {
    if (!open_.empty()) open_.back().merged_above = true;
}

void TableBuilder::merge_above(std::size_t index) {
    if (index < open_.size()) open_[index].merged_above = true;
}

void TableBuilder::put(Row& row, std::string text) {
    if (row.size() >= max_columns) return;
    if (++cells_ > limits::max_cells) too_many_ = true;
    if (!too_many_) row.push_back(std::move(text));
}

// The open row's cells at their places: first the places that cells above still cover.
void TableBuilder::lay_out() {
    // Without this a flush right after repeat_last_row would add an empty row.
    if (!row_open_) return;
    row_open_ = false;
    Row laid;
    auto covered = [&] { return laid.size() < covers_.size() && covers_[laid.size()].rows > 0; };
    auto show_cover = [&] {
        Cover& cover = covers_[laid.size()];
        --cover.rows;
        put(laid, cover.text);
    };
    const Row* above = rows_.empty() ? nullptr : &rows_.back();
    for (Cell& cell : open_) {
        while (covered() && !too_many_) show_cover();
        std::size_t at = laid.size();
        if (at >= max_columns || too_many_) break;
        std::size_t columns = std::min(cell.columns, max_columns - at);
        // Found by column in the finished row above, so wide cells before it don't shift the
        // match; in a first row the text becomes empty.
        if (cell.merged_above) cell.text = above && at < above->size() ? (*above)[at] : std::string();
        if (cell.rows > 1) {
            covers_.resize(std::max(covers_.size(), at + columns));
            // A cell "A" of two columns and three rows at column 0 leaves {2, "A"} and {2, ""} for
            // the next two rows. The text is copied, as put() takes it away below.
            for (std::size_t c = at; c < at + columns; ++c) covers_[c] = {cell.rows - 1, c == at ? cell.text : std::string()};
        }
        put(laid, std::move(cell.text));
        for (std::size_t c = 1; c < columns; ++c) put(laid, {});
    }
    open_.clear();
    pending_ = 0;
    // Used-up covers at the end add no columns; running ones past the last cell are still shown,
    // with empty places in the gaps before them.
    std::size_t end = covers_.size();
    while (end > laid.size() && covers_[end - 1].rows == 0) --end;
    while (laid.size() < end && !too_many_) {
        if (covered()) show_cover();
        else put(laid, {});
    }
    rows_.push_back(std::move(laid));
}

bool TableBuilder::repeat_last_row(std::size_t times) {
    lay_out();
    if (rows_.empty()) return !too_many_;
    for (std::size_t i = 0; i < times && !too_many_; ++i) {
        Row copy;
        for (std::size_t c = 0; c < rows_.back().size() && !too_many_; ++c) {
            bool covered = c < covers_.size() && covers_[c].rows > 0;
            put(copy, covered ? covers_[c].text : rows_.back()[c]);
            // A repeat uses up one row of the cover, as a newly read row does.
            if (covered) --covers_[c].rows;
        }
        rows_.push_back(std::move(copy));
    }
    return !too_many_;
}

bool TableBuilder::flush(MarkdownWriter& writer) {
    lay_out();
    writer.table(rows_);
    rows_.clear();
    covers_.clear();
    return !too_many_;
}

}  // namespace pagemill
