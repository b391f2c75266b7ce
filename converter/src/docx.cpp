// Word documents (Office Open XML): paragraphs, headings by style, list items and tables.
#include <algorithm>
#include <cctype>

#include "errors.h"
#include "formats.h"
#include "table_builder.h"
#include "xml.h"

namespace pagemill {
namespace {

// "Heading2", "heading 2" and "Title" name heading levels; other styles none.
int heading_level(std::string_view style) {
    std::string lower;
    for (char c : style)
        if (c != ' ') lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "title") return 1;
    if (lower.starts_with("heading") && lower.size() == 8 && std::isdigit(static_cast<unsigned char>(lower[7])))
        return std::max(1, lower[7] - '0');
    return 0;
}

class DocxReader : public XmlHandler {
public:
    explicit DocxReader(MarkdownWriter& writer) : writer_(writer) {}

    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "p") {
            paragraph_.clear();
            level_ = 0;
            list_ = false;
        } else if (name == "pStyle") {
            level_ = heading_level(attribute(attributes, "val"));
        } else if (name == "numPr") {
            list_ = true;
        } else if (name == "t") {
            in_text_ = true;
        } else if (name == "tab") {
            paragraph_ += '\t';
        } else if (name == "br" || name == "cr") {
            paragraph_ += ' ';
        } else if (name == "tbl") {
            ++table_depth_;
        } else if (name == "tr" && table_depth_ == 1) {
            table_.row();
        } else if (name == "tc" && table_depth_ == 1) {
            if (!table_.cell()) too_many_cells_ = true;
        }
    }

    void end(std::string_view name) override {
        if (name == "t") {
            in_text_ = false;
        } else if (name == "p") {
            if (table_depth_ > 0) {
                if (!collapse_space(paragraph_).empty()) table_.append(paragraph_ + " ");
            } else if (level_ > 0) {
                writer_.heading(level_, paragraph_);
            } else if (list_) {
                writer_.list_item(paragraph_);
            } else {
                writer_.paragraph(paragraph_);
            }
            paragraph_.clear();
        } else if (name == "tbl" && table_depth_ > 0) {
            if (--table_depth_ == 0) table_.flush(writer_);
        }
    }

    void text(std::string_view text) override {
        if (in_text_) paragraph_ += text;
    }

    bool too_many_cells() const { return too_many_cells_; }

private:
    MarkdownWriter& writer_;
    std::string paragraph_;
    int level_ = 0;
    bool list_ = false;
    bool in_text_ = false;
    int table_depth_ = 0;
    TableBuilder table_;
    bool too_many_cells_ = false;
};

}  // namespace

Result<std::string> convert_docx(ZipArchive& zip) {
    auto xml = zip.read("word/document.xml");
    if (!xml) return xml.error();
    MarkdownWriter writer;
    DocxReader reader(writer);
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    if (reader.too_many_cells()) return resource_limit("docx: too many table cells");
    return writer.finish();
}

}  // namespace pagemill
