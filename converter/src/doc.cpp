// Legacy Word documents: the text of the piece table in the WordDocument stream, paragraph by
// paragraph, as headings, list items and tables by the paragraphs' properties and styles.
#include "cfb.h"
#include "doc_file.h"
#include "doc_lists.h"
#include "doc_paragraph_pages.h"
#include "doc_styles.h"
#include "errors.h"
#include "formats.h"
#include "little_endian.h"
#include "markdown.h"
#include "table_builder.h"
#include "xml.h"

namespace pagemill {
namespace {

constexpr std::uint32_t paragraph_mark = 0x0d;
constexpr std::uint32_t cell_mark = 0x07;  // ends a table cell, or a row with its own properties
constexpr std::uint32_t section_mark = 0x0c;
constexpr std::uint32_t line_break = 0x0b;
constexpr std::uint32_t field_start = 0x13;
constexpr std::uint32_t field_separator = 0x14;
constexpr std::uint32_t field_end = 0x15;
// Outline levels 0 to 8 are headings; this one and anything outside that range is body text.
constexpr int body_text_level = 9;
// List numbers count from 1 up to this; 0 stands for no list.
constexpr int max_list = 0x07fe;

// Turns the document's characters, fed in text order, into Markdown blocks. Text gathers in
// `paragraph_` until a mark ends it; the properties found at the mark's offset then decide whether
// it joins a table cell or goes to the writer. `finish` must be called after the last character.
class WordBody {
public:
    WordBody(const WordFile& file, MarkdownWriter& writer)
        : pages_(file.word(), file.part(FibPart::paragraph_pages)),
          styles_(file.part(FibPart::stylesheet)),
          lists_(list_data(file), list_table_size(file), file.part(FibPart::list_overrides)),
          writer_(writer) {}

    void character(std::uint32_t c, std::uint32_t offset) {
        // A field is its code, a separator, its result and an end mark. The code is skipped and
        // the result kept, so a link field leaves just its visible label.
        if (c == field_start) {
            ++field_depth_;
            in_field_code_ = true;
        } else if (c == field_separator) {
            in_field_code_ = false;
        } else if (c == field_end) {
            if (field_depth_ > 0) --field_depth_;
            in_field_code_ = false;
        } else if (in_field_code_ && field_depth_ > 0) {
            return;
        } else if (c == paragraph_mark || c == cell_mark || c == section_mark) {
            // The properties are looked up by the position of the mark, not of the paragraph's
            // first character.
            end_paragraph(c, pages_.at(offset));
        } else if (c == 0x09 || c == line_break) {
            paragraph_ += ' ';
        } else if (c >= 0x20) {
            // The remaining control characters, below 0x20, are dropped.
            append_utf8(paragraph_, c);
        }
    }

    void finish() {
        // Text after the last mark has no mark to look properties up by, so it becomes a plain
        // paragraph.
        write(paragraph_, std::nullopt);
        end_table();
    }

    bool too_many_cells = false;

private:
    static std::string_view list_data(const WordFile& file) {
        auto found = file.locate(FibPart::lists);
        // The view runs on to the end of the table stream, past the size recorded for this part;
        // that size is handed over separately by `list_table_size`.
        return found ? file.table().substr(found->first) : std::string_view{};
    }
    static std::size_t list_table_size(const WordFile& file) {
        auto found = file.locate(FibPart::lists);
        return found ? found->second : 0;
    }

    // Without properties (a damaged or absent page) every mark ends a plain paragraph.
    void end_paragraph(std::uint32_t mark, const std::optional<ParagraphProperties>& properties) {
        // A row opens with its first cell and closes at its row-end mark, which adds no cell.
        // Cells "A" and "B" and a row end give one row of two cells, and the next cell mark starts
        // a new row. Other marks inside a cell only join its paragraphs with a space.
        if (properties && properties->in_table) {
            if (mark == cell_mark && properties->row_end) {
                row_open_ = false;
            } else if (mark == cell_mark) {
                if (!row_open_) table_.row();
                row_open_ = true;
                if (!table_.cell(cell_ + paragraph_)) too_many_cells = true;
                cell_.clear();
            } else {
                cell_ += paragraph_ + " ";
            }
        } else {
            // The first paragraph outside the table ends it, and the table has to be written
            // before that paragraph to keep the order of the text.
            end_table();
            write(paragraph_, properties);
        }
        paragraph_.clear();
    }

    void end_table() {
        table_.flush(writer_);
        row_open_ = false;
        cell_.clear();
    }

    void write(std::string_view text, const std::optional<ParagraphProperties>& direct) {
        if (!direct) {
            writer_.paragraph(text);
            return;
        }
        // The paragraph's own properties are completed from its styles first, so the levels tested
        // below may come from either.
        ParagraphProperties properties = styles_.resolve(*direct);
        int outline = properties.outline_level.value_or(body_text_level);
        int list = properties.list.value_or(0);
        // The outline level is tested before the list, so a numbered heading stays a heading.
        // Level 0 is passed on as 1, and level 8 as 9.
        if (outline >= 0 && outline < body_text_level) {
            writer_.heading(outline + 1, text);
        } else if (list > 0 && list <= max_list) {
            auto kind = lists_.kind(list, properties.list_level.value_or(0));
            // A list whose kind can't be found still keeps its text, as a plain paragraph.
            if (kind) writer_.list_item(text, *kind);
            else writer_.paragraph(text);
        } else {
            writer_.paragraph(text);
        }
    }

    ParagraphPages pages_;
    WordStyles styles_;
    WordLists lists_;
    MarkdownWriter& writer_;
    std::string paragraph_;
    std::string cell_;
    int field_depth_ = 0;
    bool in_field_code_ = false;
    bool row_open_ = false;
    TableBuilder table_;
};

}  // namespace

Result<std::string> convert_doc(Bytes bytes) {
    auto compound = CompoundFile::open(bytes);
    if (!compound) return compound.error();
    auto word = compound.value().read("WordDocument");
    if (!word) return word.error();
    // Twelve bytes are needed for the signature at 0 and the flags read from offset 10 below.
    if (word.value().size() < 12 || u16le(word.value(), 0) != 0xa5ec) return malformed("doc: not a Word document");
    std::uint32_t flags = u16le(word.value(), 10);
    if (flags & 0x0100) return encrypted("doc: encrypted");
    // A document may hold both table streams; this flag tells which one belongs to the text.
    auto table = compound.value().read(flags & 0x0200 ? "1Table" : "0Table");
    if (!table) return table.error();
    auto file = WordFile::open(word.value(), table.value());
    if (!file) return file.error();
    auto pieces = file.value().pieces();
    if (!pieces) return pieces.error();
    MarkdownWriter writer;
    WordBody body(file.value(), writer);
    for (const TextPiece& piece : pieces.value()) {
        for (std::size_t i = 0; i < piece.count; ++i) body.character(file.value().character(piece, i), WordFile::offset(piece, i));
        // The limit is tested between pieces, so a piece once started is read to its end.
        if (writer.over_limit()) break;
    }
    body.finish();
    // The flag is tested only after `finish`, and it turns the whole conversion into an error
    // instead of returning a table with cells left out.
    if (body.too_many_cells) return resource_limit("doc: too many table cells");
    return writer.finish();
}

}  // namespace pagemill
