// Excel workbooks (Office Open XML): each sheet as a heading and a table, shared strings resolved,
// numbers shown by their cells' number formats.
#include <cctype>
#include <cstdlib>
#include <optional>

#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "containers/relationships.h"
#include "text/table_builder.h"
#include "sheets/sheet_grid.h"
#include "sheets/workbook_formats.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

// The texts of sharedStrings.xml in order: each <si>'s <t> runs joined.
class SharedStrings : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>&) override {
        // An entry is added at <si>, not at its text, so an item without text still takes up an
        // index and the later ones keep theirs.
        if (name == "si") strings.emplace_back();
        else if (name == "t") in_text_ = true;
        else if (name == "rPh") in_phonetic_ = true;
    }
    void end(std::string_view name) override {
        if (name == "t") in_text_ = false;
        else if (name == "rPh") in_phonetic_ = false;
    }
    void text(std::string_view text) override {
        // Phonetic runs (<rPh>) hold their own <t>, a reading aid for the base text; without this
        // test it would be joined to the cell's text.
        if (in_text_ && !in_phonetic_ && !strings.empty()) strings.back() += text;
    }
    std::vector<std::string> strings;

private:
    bool in_text_ = false;
    bool in_phonetic_ = false;
};

struct SheetRef {
    std::string name;
    std::string relationship;
};

bool is_true(std::string_view value) { return value == "1" || value == "true"; }

class WorkbookSheets : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        // The prefixed id (r:id) is the key into the workbook's relationships; the sheet's
        // unprefixed attributes do not lead to its part.
        if (name == "sheet") sheets.push_back({std::string(attribute(attributes, "name")), std::string(prefixed_attribute(attributes, "id"))});
        else if (name == "workbookPr") date1904 = is_true(attribute(attributes, "date1904"));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::vector<SheetRef> sheets;
    bool date1904 = false;
};

// styles.xml: the workbook's own format codes and the format of each cell style.
class StylesReader : public XmlHandler {
public:
    explicit StylesReader(WorkbookFormats& formats) : formats_(formats) {}
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "numFmts") in_codes_ = true;
        else if (name == "numFmt" && in_codes_) formats_.add_code(id(attribute(attributes, "numFmtId")), std::string(attribute(attributes, "formatCode")));
        else if (name == "cellXfs") in_cell_styles_ = true;
        else if (name == "xf" && in_cell_styles_) formats_.add_style(id(attribute(attributes, "numFmtId")));
    }
    void end(std::string_view name) override {
        if (name == "numFmts") in_codes_ = false;
        else if (name == "cellXfs") in_cell_styles_ = false;
    }
    void text(std::string_view) override {}

private:
    // strtoul needs a terminated string, which a view does not promise, hence the copy. A value
    // without digits gives 0.
    static unsigned id(std::string_view value) { return static_cast<unsigned>(std::strtoul(std::string(value).c_str(), nullptr, 10)); }
    WorkbookFormats& formats_;
    bool in_codes_ = false;  // the workbook's codes, not those of conditional formats
    bool in_cell_styles_ = false;
};

// The zero-based column of a reference like "AB12"; -1 without letters.
long column_of(std::string_view ref) {
    long column = 0;
    std::size_t i = 0;
    for (; i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])); ++i) {
        // Letters count from 1, as base 26 without a zero: "AB" gives 1, then 1 * 26 + 2 = 28, and
        // the return takes off one for column 27.
        column = column * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        // Testing after each letter keeps a long run of letters from overflowing. Columns past
        // 16384 (XFD) give -1, just as a reference without letters does.
        if (column > 16384) return -1;
    }
    return i == 0 ? -1 : column - 1;
}

// The zero-based row of a reference like "AB12"; -1 without digits.
long row_of(std::string_view ref) {
    std::size_t digits = ref.find_first_of("0123456789");
    if (digits == std::string_view::npos) return -1;
    long row = std::strtol(std::string(ref.substr(digits)).c_str(), nullptr, 10);
    // "AB12" gives 11; row 0 does not exist in a reference, so "A0" gives -1.
    return row > 0 ? row - 1 : -1;
}

// Collects one sheet: read_xml drives the handlers, each cell is put into the grid at its end tag,
// and rows() then hands over the result. The shared strings, formats and cell counter are the
// caller's and must outlive the reader.
class SheetReader : public XmlHandler {
public:
    SheetReader(const std::vector<std::string>& shared, WorkbookFormats& formats, std::size_t& cells)
        : shared_(shared), formats_(formats), grid_(cells) {}

    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "row") {
            long row = std::strtol(std::string(attribute(attributes, "r")).c_str(), nullptr, 10);
            // A row without a usable number follows the one before it: after r="5" (row 4) comes
            // row 5. The rows_seen_ test makes such a row 0 when it is the first, where row_ + 1
            // would give 1.
            row_ = row > 0 ? static_cast<std::uint32_t>(row - 1) : rows_seen_ == 0 ? 0 : row_ + 1;
            ++rows_seen_;
            next_column_ = 0;
        } else if (name == "c") {
            type_ = std::string(attribute(attributes, "t"));
            style_ = std::strtoul(std::string(attribute(attributes, "s")).c_str(), nullptr, 10);
            long column = column_of(attribute(attributes, "r"));
            // A cell without a usable reference goes right after the previous one: "C1" is column
            // 2, so the next is 3. The count starts again at 0 with each row.
            column_ = column < 0 ? next_column_ : static_cast<std::uint32_t>(column);
            next_column_ = column_ + 1;
            // Without this a cell that has no value would show the text of the one before it.
            value_.clear();
        } else if (name == "v" || name == "t") {
            in_value_ = true;
        } else if (name == "mergeCell") {
            // "A2:A4": the first cell's text shows in the rows below it.
            std::string_view ref = attribute(attributes, "ref");
            std::size_t colon = ref.find(':');
            long first = row_of(ref.substr(0, colon)), last = colon == std::string_view::npos ? first : row_of(ref.substr(colon + 1));
            long column = column_of(ref);
            // "A2:A4" becomes rows 1 to 3 of column 0. Only ranges that reach down over several
            // rows are kept, so "A1:C1", or a reference without a colon, adds nothing.
            if (first >= 0 && last > first && column >= 0 && merges_.size() < limits::max_cells)
                merges_.push_back({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last), static_cast<std::uint32_t>(column)});
        }
    }

    void end(std::string_view name) override {
        if (name == "v" || name == "t") {
            in_value_ = false;
        } else if (name == "c" && rows_seen_ > 0) {
            // A refusal sticks: `&& within_` keeps an earlier false, though put is still called
            // for later cells.
            within_ = grid_.put(row_, column_, shown_value()) && within_;
        }
    }

    void text(std::string_view text) override {
        if (in_value_) value_ += text;
    }

    // The sheet's rows with merged ranges filled in; none when the document holds too many cells.
    std::optional<std::vector<Row>> rows() && {
        // Applied only now, because <mergeCells> comes after the cells in a sheet and a range
        // needs its first cell's text to be in place.
        for (const MergedRange& range : merges_) within_ = within_ && grid_.merge(range);
        if (!within_) return std::nullopt;
        // Moves the rows out of the grid, so the reader is spent after this call.
        return std::move(grid_).rows();
    }

private:
    std::string shown_value() {
        if (type_ == "s") {
            std::size_t index = std::strtoul(value_.c_str(), nullptr, 10);
            // The value is an index into the shared strings, not text; one past the end shows as
            // an empty cell.
            return index < shared_.size() ? formats_.text(shared_[index], style_) : "";
        }
        if (type_ == "b") return value_ == "1" ? "TRUE" : "FALSE";
        if (type_ == "str" || type_ == "inlineStr") return formats_.text(value_, style_);
        // Other types, such as errors ("e"), already hold the text to show, for example #DIV/0!,
        // and no number format applies.
        if (!type_.empty() && type_ != "n") return value_;
        char* end = nullptr;
        double number = std::strtod(value_.c_str(), &end);
        // strtod leaves `end` at the start when it finds no number. An empty cell thus stays empty
        // instead of showing as a formatted 0.
        return end == value_.c_str() ? value_ : formats_.number(number, style_);
    }

    const std::vector<std::string>& shared_;
    WorkbookFormats& formats_;
    SheetGrid grid_;
    bool within_ = true;
    std::vector<MergedRange> merges_;
    std::uint32_t row_ = 0;
    std::size_t rows_seen_ = 0;
    std::uint32_t next_column_ = 0;
    std::string type_;
    std::size_t style_ = 0;
    std::uint32_t column_ = 0;
    std::string value_;
    bool in_value_ = false;
};

}  // namespace

Result<std::string> convert_xlsx(ZipArchive& zip) {
    auto workbook = zip.read("xl/workbook.xml");
    if (!workbook) return workbook.error();
    WorkbookSheets sheets;
    if (auto failed = read_xml(workbook.value(), sheets)) return *failed;
    auto targets = read_relationships(zip, "xl/workbook.xml");
    if (!targets) return targets.error();

    SharedStrings shared;
    // Shared strings and styles are optional parts: without the first the list stays empty,
    // without the second the formats hold only the date setting.
    if (zip.contains("xl/sharedStrings.xml")) {
        auto xml = zip.read("xl/sharedStrings.xml");
        if (!xml) return xml.error();
        if (auto failed = read_xml(xml.value(), shared)) return *failed;
    }

    WorkbookFormats formats;
    // Must come before the sheets are read, since cells are formatted while their sheet is parsed.
    formats.set_date1904(sheets.date1904);
    if (zip.contains("xl/styles.xml")) {
        auto xml = zip.read("xl/styles.xml");
        if (!xml) return xml.error();
        StylesReader styles(formats);
        if (auto failed = read_xml(xml.value(), styles)) return *failed;
    }

    MarkdownWriter writer;
    // One counter runs through all the readers, so the cell bound covers the document and not each
    // sheet alone.
    std::size_t cells = 0;
    for (const auto& sheet : sheets.sheets) {
        auto target = targets.value().find(sheet.relationship);
        // A sheet whose relationship is not found fails the whole conversion; it is not left out
        // silently.
        if (target == targets.value().end()) return missing_part("xlsx: sheet without a part: " + sheet.name);
        auto xml = zip.read(target->second);
        if (!xml) return xml.error();
        SheetReader reader(shared.strings, formats, cells);
        if (auto failed = read_xml(xml.value(), reader)) return *failed;
        auto rows = std::move(reader).rows();
        if (!rows) return resource_limit("xlsx: too many cells");
        writer.heading(2, sheet.name);
        writer.table(*rows);
        // Checked after a whole sheet is written, so later sheets are not even unpacked once the
        // output is full.
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
