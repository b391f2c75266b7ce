// Word documents (Office Open XML): paragraphs, headings by style, list items and tables.
#include <algorithm>
#include <cctype>

#include "errors.h"
#include "formats.h"
#include "office_text_reader.h"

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

class DocxReader : public OfficeTextReader {
public:
    explicit DocxReader(MarkdownWriter& writer) : OfficeTextReader(writer) {}

private:
    void start_tag(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "p") {
            level_ = 0;
            list_ = false;
        } else if (name == "pStyle") {
            level_ = heading_level(attribute(attributes, "val"));
        } else if (name == "numPr") {
            list_ = true;
        } else if (name == "tab") {
            add_to_paragraph("\t");
        } else if (name == "cr") {
            add_to_paragraph(" ");
        }
    }

    void end_paragraph(MarkdownWriter& writer, std::string_view paragraph) override {
        if (level_ > 0) writer.heading(level_, paragraph);
        else if (list_) writer.list_item(paragraph);
        else writer.paragraph(paragraph);
    }

    int level_ = 0;
    bool list_ = false;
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
