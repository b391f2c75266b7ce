// OpenDocument text, spreadsheets and presentations: headings, paragraphs, lists, tables,
// one section per sheet or slide.
#include <algorithm>
#include <cstdlib>

#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "table_builder.h"
#include "xml.h"

namespace pagemill {
namespace {

// Repeated empty cells only hold columns apart; a few are enough.
constexpr std::size_t max_empty_repeat = 64;

// A missing, non-numeric or zero count means once.
std::size_t count_of(std::string_view value) {
    std::size_t n = std::strtoul(std::string(value).c_str(), nullptr, 10);
    return n == 0 ? 1 : n;
}

// Text is gathered in block_ while a paragraph or heading is open, and its end sends it to the
// current cell or to the writer. Cells go on to the table builder, which is written out when the
// outermost table closes.
class ContentReader : public XmlHandler {
public:
    explicit ContentReader(MarkdownWriter& writer) : writer_(writer) {}

    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "h" || name == "p") {
            // Only the outermost paragraph starts a new block. One nested inside it, as in a
            // footnote, adds its text to the block already open.
            if (block_depth_++ == 0) {
                block_.clear();
                // A heading without a usable outline level counts as level 1; 0 marks a plain
                // paragraph.
                level_ = name == "h" ? std::max<int>(1, std::atoi(std::string(attribute(attributes, "outline-level")).c_str())) : 0;
            }
        } else if (name == "s") {
            // The count comes from the document, so it is capped before memory is spent on it; the
            // writer collapses the run to one space anyway.
            block_.append(std::min<std::size_t>(count_of(attribute(attributes, "c")), 64), ' ');
        } else if (name == "tab" || name == "line-break") {
            block_ += ' ';
        } else if (name == "list-item") {
            ++list_depth_;
        } else if (name == "page") {
            writer_.heading(2, attribute(attributes, "name"));
        } else if (name == "table") {
            // Sheet names become headings, while tables in text documents and presentations get
            // none.
            if (table_depth_++ == 0 && spreadsheet_) writer_.heading(2, attribute(attributes, "name"));
        } else if (name == "table-row" && table_depth_ == 1) {
            row_repeat_ = count_of(attribute(attributes, "number-rows-repeated"));
            table_.row();
        } else if ((name == "table-cell" || name == "covered-table-cell") && table_depth_ == 1) {
            cell_repeat_ = count_of(attribute(attributes, "number-columns-repeated"));
            cell_.clear();
            in_cell_ = true;
        }
    }

    void end(std::string_view name) override {
        if ((name == "h" || name == "p") && block_depth_ > 0) {
            if (--block_depth_ > 0) return;
            // The order matters: a cell claims its text first, so headings and list items inside
            // tables stay in the table, and a heading inside a list is still a heading. The added
            // space keeps a cell's paragraphs apart.
            if (in_cell_) cell_ += block_ + " ";
            else if (level_ > 0) writer_.heading(level_, block_);
            else if (list_depth_ > 0) writer_.list_item(block_);
            else writer_.paragraph(block_);
        } else if (name == "list-item" && list_depth_ > 0) {
            --list_depth_;
        } else if ((name == "table-cell" || name == "covered-table-cell") && in_cell_) {
            in_cell_ = false;
            bool empty = collapse_space(cell_).empty();
            // Empty cells repeated 1000 times are written 64 times, while a cell with text keeps
            // its full count, limited only by the table's cell bound.
            std::size_t repeat = empty ? std::min(cell_repeat_, max_empty_repeat) : cell_repeat_;
            for (std::size_t i = 0; i < repeat; ++i)
                if (!table_.cell(cell_)) {
                    too_many_cells = true;
                    break;
                }
            row_has_text_ = row_has_text_ || !empty;
        } else if (name == "table-row" && table_depth_ == 1) {
            // Blank rows are not repeated, so a sheet's long empty tail costs one row. The flag
            // must be cleared for the next row in either case.
            if (row_has_text_) repeat_row();
            row_has_text_ = false;
        } else if (name == "table" && table_depth_ > 0) {
            if (--table_depth_ == 0) table_.flush(writer_);
        }
    }

    void text(std::string_view text) override {
        // Text outside paragraphs and headings, such as white space between tags, is dropped.
        if (block_depth_ > 0) block_ += text;
    }

    // Must be called before reading starts, since sheet headings are written as the tables open.
    void set_spreadsheet(bool spreadsheet) { spreadsheet_ = spreadsheet; }
    bool too_many_cells = false;

private:
    // A non-empty row marked as repeated is written that many times, within the cell bound.
    void repeat_row() {
        // The row itself is already in the table, so a count of 3 adds two more. Only rows with
        // text get here, so each pass adds at least one cell and a huge count runs into the cell
        // bound.
        if (row_repeat_ <= 1) return;
        // A copy, so that adding rows to the table cannot disturb the row being repeated.
        Row last = table_.last_row();
        for (std::size_t i = 1; i < row_repeat_ && !too_many_cells; ++i) {
            table_.row();
            for (const auto& cell : last)
                if (!table_.cell(cell)) {
                    too_many_cells = true;
                    break;
                }
        }
    }

    MarkdownWriter& writer_;
    std::string block_;
    std::string cell_;
    int block_depth_ = 0;
    int level_ = 0;
    int list_depth_ = 0;
    int table_depth_ = 0;
    bool in_cell_ = false;
    bool row_has_text_ = false;
    bool spreadsheet_ = false;
    std::size_t row_repeat_ = 1;
    std::size_t cell_repeat_ = 1;
    TableBuilder table_;
};

}  // namespace

Result<std::string> convert_opendocument(ZipArchive& zip) {
    if (zip.contains("META-INF/manifest.xml")) {
        auto manifest = zip.read("META-INF/manifest.xml");
        if (!manifest) return manifest.error();
        // Encrypted entries are marked by this element in the manifest. It is looked for before
        // the content is read, as encrypted content would only fail as broken XML.
        if (manifest.value().find("encryption-data") != std::string::npos) return encrypted("opendocument: encrypted");
    }
    // Stays empty when the archive has no such entry, and the document is then treated as no
    // spreadsheet.
    std::string mimetype;
    if (zip.contains("mimetype")) {
        auto read = zip.read("mimetype");
        if (!read) return read.error();
        mimetype = read.value();
    }
    auto xml = zip.read("content.xml");
    if (!xml) return xml.error();
    MarkdownWriter writer;
    ContentReader reader(writer);
    reader.set_spreadsheet(mimetype.find("spreadsheet") != std::string::npos);
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    // Reading goes on after the cell bound is hit, so the flag is checked here to refuse a table
    // that was cut short.
    if (reader.too_many_cells) return resource_limit("opendocument: too many table cells");
    return writer.finish();
}

}  // namespace pagemill
