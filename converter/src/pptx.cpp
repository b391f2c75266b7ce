// PowerPoint presentations (Office Open XML): one section per slide, titles as headings, tables kept.
#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "office_text_reader.h"
#include "relationships.h"
#include "xml.h"

namespace pagemill {
namespace {

// Collects the slides' relationship ids in the order the presentation lists them, which is the
// order of the output.
class SlideOrder : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        // The id wanted is the prefixed attribute (r:id), since sldId also has a plain id of its
        // own.
        if (name == "sldId") ids.emplace_back(prefixed_attribute(attributes, "id"));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::vector<std::string> ids;
};

// Adds title detection to the shared Office reader: the tags seen before a paragraph decide
// whether it becomes a heading.
class SlideReader : public OfficeTextReader {
public:
    explicit SlideReader(MarkdownWriter& writer) : OfficeTextReader(writer) {}

private:
    void start_tag(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "sp") {
            // Each shape starts as ordinary text, so a title does not carry over to the next
            // shape; the placeholder tag inside the shape may then set it.
            title_ = false;
        } else if (name == "ph") {
            auto type = attribute(attributes, "type");
            // Other placeholder types, such as subTitle, stay paragraphs.
            title_ = type == "title" || type == "ctrTitle";
        }
    }

    void end_paragraph(MarkdownWriter& writer, std::string_view paragraph) override {
        if (title_) writer.heading(3, paragraph);
        else writer.paragraph(paragraph);
    }

    bool title_ = false;
};

}  // namespace

Result<std::string> convert_pptx(ZipArchive& zip) {
    auto presentation = zip.read("ppt/presentation.xml");
    if (!presentation) return presentation.error();
    SlideOrder order;
    if (auto failed = read_xml(presentation.value(), order)) return *failed;
    if (order.ids.size() > limits::max_pages) return resource_limit("pptx: too many slides");
    auto targets = read_relationships(zip, "ppt/presentation.xml");
    if (!targets) return targets.error();
    MarkdownWriter writer;
    int number = 0;
    for (const auto& id : order.ids) {
        auto target = targets.value().find(id);
        // A listed slide that cannot be resolved fails the conversion instead of being left out.
        if (target == targets.value().end()) return missing_part("pptx: slide without a part");
        auto xml = zip.read(target->second);
        if (!xml) return xml.error();
        writer.heading(2, "幻灯片 " + std::to_string(++number));
        // Made anew for each slide, so title state starts clear.
        SlideReader reader(writer);
        if (auto failed = read_xml(xml.value(), reader)) return *failed;
        if (reader.too_many_cells()) return resource_limit("pptx: too many table cells");
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
