#pragma once
// Building the Markdown text: headings, paragraphs, list items and tables, bounded in size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pagemill/pagemill.h"

namespace pagemill {

using Row = std::vector<std::string>;

// A list item's mark: "- ", or "1. ", "2. ", … counting the numbered items in a row.
enum class ListKind { bullet, numbered };

class MarkdownWriter {
public:
    void heading(int level, std::string_view text);
    void paragraph(std::string_view text);
    void list_item(std::string_view text, ListKind kind = ListKind::bullet);
    // Lines kept apart (each collapsed, empty ones dropped) as one block.
    void lines(std::string_view text);
    // The first row is the header; short rows are padded, empty trailing columns dropped.
    void table(const std::vector<Row>& rows);

    bool over_limit() const;
    // The text, or `resourceLimit` when it grew past the output bound.
    Result<std::string> finish();

private:
    void block(std::string_view text);
    std::string out_;
    bool in_list_ = false;
    int numbered_ = 0;  // numbered items of the list being written
};

// Runs of white space (line breaks included) as one space, trimmed.
std::string collapse_space(std::string_view text);

// A table cell's text: pipes escaped, line breaks as spaces.
std::string table_cell(std::string_view text);

}  // namespace pagemill
