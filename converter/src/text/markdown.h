#pragma once
// Building the Markdown text: headings, paragraphs, nested list items, tables and notes, bounded
// in size; and the inline forms the readers put into a paragraph's text: links and pictures.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pagemill/pagemill.h"

namespace pagemill {

using Row = std::vector<std::string>;

// A list item's mark: "- ", or "1. ", "2. ", … counting the numbered items of its level.
enum class ListKind { bullet, numbered };

class MarkdownWriter {
public:
    void heading(int level, std::string_view text);
    void paragraph(std::string_view text);
    // An item at `level` (0 for the outermost; a level deeper than the open ones becomes the next),
    // indented under its parent. `number` is the number the document shows; 0 counts on from the
    // level's previous item.
    void list_item(std::string_view text, ListKind kind = ListKind::bullet, int level = 0, int number = 0);
    // Lines kept apart (each collapsed, empty ones dropped) as one block.
    void lines(std::string_view text);
    // Text shown as the document lays it out (preformatted), as a fenced code block; of the
    // control characters only tabs and line feeds stay.
    void code_block(std::string_view text);
    // The first row is the header; short rows are padded, empty trailing columns dropped.
    void table(const std::vector<Row>& rows);

    // A note of the document: the marker to put where it is referenced ("[^1]", "[^2]", …);
    // the notes follow the text, each with its marker.
    std::string note(std::string_view text);

    bool over_limit() const;
    // The text and its notes, or `resourceLimit` when it grew past the output bound.
    Result<std::string> finish();

private:
    void block(std::string_view text);
    struct OpenLevel {
        std::size_t content;  // the column of its item's text, where the next level is indented to
        ListKind kind;
        int count;
    };
    std::string out_;
    std::vector<OpenLevel> levels_;  // of the list being written, outermost first
    std::string notes_;
    int note_count_ = 0;
};

// A link as "[text](address)". Addresses within the document (no scheme, as "#part" or
// "chapter2.xhtml") give the text alone; a link without text shows its address.
std::string link(std::string_view text, std::string_view address);

// The place of a picture: "[图片：description]", with its alternative text or name; "[图片]" without.
std::string picture(std::string_view description);

// What the speaker notes of a slide begin with.
inline constexpr std::string_view speaker_notes_mark = "备注：";

// Runs of white space (line breaks included) as one space, trimmed; the other control
// characters (below U+0020) left out. Every text the writer puts into the Markdown passes here,
// or (preformatted) keeps only its tabs and line feeds.
std::string collapse_space(std::string_view text);

// A table cell's text: pipes escaped, line breaks as spaces.
std::string table_cell(std::string_view text);

}  // namespace pagemill
