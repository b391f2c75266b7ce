// PowerPoint presentations (Office Open XML): one section per slide, titles as headings, tables kept.
#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "relationships.h"
#include "table_builder.h"
#include "xml.h"

namespace pagemill {
namespace {

class SlideOrder : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "sldId") ids.emplace_back(prefixed_attribute(attributes, "id"));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::vector<std::string> ids;
};

class SlideReader : public XmlHandler {
public:
    explicit SlideReader(MarkdownWriter& writer) : writer_(writer) {}

    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "sp") {
            title_ = false;
        } else if (name == "ph") {
            auto type = attribute(attributes, "type");
            title_ = type == "title" || type == "ctrTitle";
        } else if (name == "p") {
            paragraph_.clear();
        } else if (name == "t") {
            in_text_ = true;
        } else if (name == "br") {
            paragraph_ += ' ';
        } else if (name == "tbl") {
            ++table_depth_;
        } else if (name == "tr" && table_depth_ == 1) {
            table_.row();
        } else if (name == "tc" && table_depth_ == 1) {
            if (!table_.cell()) too_many_cells = true;
        }
    }

    void end(std::string_view name) override {
        if (name == "t") {
            in_text_ = false;
        } else if (name == "p") {
            if (table_depth_ > 0) table_.append(paragraph_ + " ");
            else if (title_) writer_.heading(3, paragraph_);
            else writer_.paragraph(paragraph_);
            paragraph_.clear();
        } else if (name == "tbl" && table_depth_ > 0) {
            if (--table_depth_ == 0) table_.flush(writer_);
        }
    }

    void text(std::string_view text) override {
        if (in_text_) paragraph_ += text;
    }

    bool too_many_cells = false;

private:
    MarkdownWriter& writer_;
    std::string paragraph_;
    bool title_ = false;
    bool in_text_ = false;
    int table_depth_ = 0;
    TableBuilder table_;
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
        if (target == targets.value().end()) return missing_part("pptx: slide without a part");
        auto xml = zip.read(target->second);
        if (!xml) return xml.error();
        writer.heading(2, "幻灯片 " + std::to_string(++number));
        SlideReader reader(writer);
        if (auto failed = read_xml(xml.value(), reader)) return *failed;
        if (reader.too_many_cells) return resource_limit("pptx: too many table cells");
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
