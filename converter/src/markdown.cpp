/*
 * Assembles the Markdown in one string, with white space collapsed so that source line breaks
 * cannot split a block. Headings, paragraphs, line groups and tables pass through block, which
 * sets them apart with a blank line and ends any running list; list items are appended directly to
 * stay together. Once the text passes the output limit further additions are ignored, and finish
 * turns that state into an error.
 */
#include "markdown.h"

#include <algorithm>

#include "errors.h"
#include "bounds.h"

namespace pagemill {
namespace {

bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string collapse_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending = false;
    for (unsigned char c : text) {
        if (is_space(c)) {
            // The space is only noted here and written before the next visible character, so
            // leading and trailing space vanish: " a \n b " becomes "a b".
            pending = !out.empty();
            continue;
        }
        if (pending) out.push_back(' ');
        pending = false;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string table_cell(std::string_view text) {
    std::string cell;
    for (char c : collapse_space(text)) {
        if (c == '|') cell += "\\|";
        else cell.push_back(c);
    }
    return cell;
}

void MarkdownWriter::block(std::string_view text) {
    if (over_limit()) return;
    if (!out_.empty()) out_ += "\n\n";
    out_ += text;
    in_list_ = false;
    numbered_ = 0;
}

void MarkdownWriter::heading(int level, std::string_view text) {
    std::string line = collapse_space(text);
    if (line.empty()) return;
    // Markdown has six heading levels, so a level of 9 is written as 6.
    block(std::string(static_cast<std::size_t>(std::clamp(level, 1, 6)), '#') + " " + line);
}

void MarkdownWriter::paragraph(std::string_view text) {
    std::string line = collapse_space(text);
    if (!line.empty()) block(line);
}

void MarkdownWriter::list_item(std::string_view text, ListKind kind) {
    std::string line = collapse_space(text);
    if (line.empty() || over_limit()) return;
    if (!out_.empty()) out_ += in_list_ ? "\n" : "\n\n";
    // A bullet resets the count: two numbered items, a bullet and a numbered item give "1.", "2.",
    // "-", "1.".
    numbered_ = kind == ListKind::numbered ? numbered_ + 1 : 0;
    out_ += (numbered_ > 0 ? std::to_string(numbered_) + ". " : "- ") + line;
    in_list_ = true;
}

void MarkdownWriter::lines(std::string_view text) {
    std::string kept;
    std::size_t start = 0;
    // With no line break left, end becomes the text's size and start passes it, which ends the
    // loop after the last line.
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = collapse_space(text.substr(start, end - start));
        if (!line.empty()) kept += (kept.empty() ? "" : "\n") + line;
        start = end + 1;
    }
    if (!kept.empty()) block(kept);
}

void MarkdownWriter::table(const std::vector<Row>& rows) {
    std::size_t width = 0;
    for (const auto& row : rows)
        for (std::size_t c = row.size(); c > width; --c)
            if (!collapse_space(row[c - 1]).empty()) {
                // Width is the furthest column with visible text in any row, so a row "a", "", ""
                // counts as one column.
                width = c;
                break;
            }
    if (width == 0) return;
    std::string text;
    auto line = [&](const Row& row) {
        text += "|";
        for (std::size_t c = 0; c < width; ++c) text += " " + (c < row.size() ? table_cell(row[c]) : "") + " |";
        text += "\n";
    };
    bool header = true;
    for (const auto& row : rows) {
        // Blank rows are dropped, except the first, which must stay as the header.
        if (!header && std::all_of(row.begin(), row.end(), [](const std::string& s) { return collapse_space(s).empty(); }))
            continue;
        line(row);
        if (header) {
            text += "|";
            for (std::size_t c = 0; c < width; ++c) text += " --- |";
            text += "\n";
            header = false;
        }
        // The oversized text still goes to block, which puts the writer over its limit and makes
        // finish fail.
        if (text.size() > limits::max_output) break;
    }
    text.pop_back();
    block(text);
}

bool MarkdownWriter::over_limit() const { return out_.size() > limits::max_output; }

Result<std::string> MarkdownWriter::finish() {
    if (over_limit()) return resource_limit("markdown: output over the limit");
    // Moves the text out, so the writer is spent afterwards.
    return std::move(out_);
}

}  // namespace pagemill
