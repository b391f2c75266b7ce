// Excel workbooks (Office Open XML): each sheet as a heading and a table, shared strings resolved,
// numbers shown by their cells' number formats.
#include <cctype>
#include <cstdlib>

#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "containers/relationships.h"
#include "text/table_builder.h"
#include "sheets/workbook_formats.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

// The texts of sharedStrings.xml in order: each <si>'s <t> runs joined.
class SharedStrings : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>&) override {
        if (name == "si") strings.emplace_back();
        else if (name == "t") in_text_ = true;
        else if (name == "rPh") in_phonetic_ = true;
    }
    void end(std::string_view name) override {
        if (name == "t") in_text_ = false;
        else if (name == "rPh") in_phonetic_ = false;
    }
    void text(std::string_view text) override {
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
        column = column * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        if (column > 16384) return -1;
    }
    return i == 0 ? -1 : column - 1;
}

class SheetReader : public XmlHandler {
public:
    SheetReader(const std::vector<std::string>& shared, WorkbookFormats& formats) : shared_(shared), formats_(formats) {}

    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "row") {
            rows.emplace_back();
        } else if (name == "c") {
            type_ = std::string(attribute(attributes, "t"));
            style_ = std::strtoul(std::string(attribute(attributes, "s")).c_str(), nullptr, 10);
            column_ = column_of(attribute(attributes, "r"));
            value_.clear();
        } else if (name == "v" || name == "t") {
            in_value_ = true;
        }
    }

    void end(std::string_view name) override {
        if (name == "v" || name == "t") {
            in_value_ = false;
        } else if (name == "c" && !rows.empty()) {
            std::string text = shown_value();
            auto& row = rows.back();
            std::size_t at = column_ < 0 ? row.size() : static_cast<std::size_t>(column_);
            if (text.empty()) return;
            if (++cells > limits::max_cells) {
                too_many = true;
                return;
            }
            if (row.size() <= at) row.resize(at + 1);
            row[at] = std::move(text);
        }
    }

    void text(std::string_view text) override {
        if (in_value_) value_ += text;
    }

    std::vector<Row> rows;
    std::size_t cells = 0;
    bool too_many = false;

private:
    std::string shown_value() {
        if (type_ == "s") {
            std::size_t index = std::strtoul(value_.c_str(), nullptr, 10);
            return index < shared_.size() ? formats_.text(shared_[index], style_) : "";
        }
        if (type_ == "b") return value_ == "1" ? "TRUE" : "FALSE";
        if (type_ == "str" || type_ == "inlineStr") return formats_.text(value_, style_);
        if (!type_.empty() && type_ != "n") return value_;
        char* end = nullptr;
        double number = std::strtod(value_.c_str(), &end);
        return end == value_.c_str() ? value_ : formats_.number(number, style_);
    }

    const std::vector<std::string>& shared_;
    WorkbookFormats& formats_;
    std::string type_;
    std::size_t style_ = 0;
    long column_ = -1;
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
    if (zip.contains("xl/sharedStrings.xml")) {
        auto xml = zip.read("xl/sharedStrings.xml");
        if (!xml) return xml.error();
        if (auto failed = read_xml(xml.value(), shared)) return *failed;
    }

    WorkbookFormats formats;
    formats.set_date1904(sheets.date1904);
    if (zip.contains("xl/styles.xml")) {
        auto xml = zip.read("xl/styles.xml");
        if (!xml) return xml.error();
        StylesReader styles(formats);
        if (auto failed = read_xml(xml.value(), styles)) return *failed;
    }

    MarkdownWriter writer;
    std::size_t cells = 0;
    for (const auto& sheet : sheets.sheets) {
        auto target = targets.value().find(sheet.relationship);
        if (target == targets.value().end()) return missing_part("xlsx: sheet without a part: " + sheet.name);
        auto xml = zip.read(target->second);
        if (!xml) return xml.error();
        SheetReader reader(shared.strings, formats);
        if (auto failed = read_xml(xml.value(), reader)) return *failed;
        cells += reader.cells;
        if (reader.too_many || cells > limits::max_cells) return resource_limit("xlsx: too many cells");
        writer.heading(2, sheet.name);
        writer.table(reader.rows);
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
