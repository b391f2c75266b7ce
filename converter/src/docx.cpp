// Word documents (Office Open XML): paragraphs, headings by style, list items and tables.
#include "errors.h"
#include "formats.h"
#include "heading_styles.h"
#include "office_text_reader.h"

namespace pagemill {
namespace {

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
