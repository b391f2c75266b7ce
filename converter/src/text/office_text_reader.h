#pragma once
// What Word documents and PowerPoint slides share in their XML: text runs gathered into
// paragraphs, line breaks as spaces, and tables whose cells collect their paragraphs.
// A format reads its own tags (styles, placeholders) and says what a paragraph becomes.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/markdown.h"
#include "text/table_builder.h"
#include "containers/xml.h"

namespace pagemill {

class OfficeTextReader : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) final {
        if (name == "p") {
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
            if (!table_.cell()) too_many_cells_ = true;
            // Slides write a cell for every place a merged cell covers, marking those below its first row.
            if (is_true(attribute(attributes, "vMerge"))) table_.merge_above();
        } else if (name == "gridSpan" && table_depth_ == 1) {
            // Word writes one cell for all the columns it spans, and cells below it that continue it.
            table_.span_columns(std::strtoul(std::string(attribute(attributes, "val")).c_str(), nullptr, 10));
        } else if (name == "vMerge" && table_depth_ == 1) {
            auto value = attribute(attributes, "val");
            if (value.empty() || value == "continue") table_.merge_above();
        }
        start_tag(name, attributes);
    }

    void end(std::string_view name) final {
        if (name == "t") {
            in_text_ = false;
        } else if (name == "p") {
            if (table_depth_ > 0) {
                if (!collapse_space(paragraph_).empty()) table_.append(paragraph_ + " ");
            } else {
                end_paragraph(writer_, paragraph_);
            }
            paragraph_.clear();
        } else if (name == "tbl" && table_depth_ > 0) {
            if (--table_depth_ == 0 && !table_.flush(writer_)) too_many_cells_ = true;
        }
        end_tag(name);
    }

    void text(std::string_view text) final {
        if (in_text_) paragraph_ += text;
    }

    bool too_many_cells() const { return too_many_cells_; }

protected:
    explicit OfficeTextReader(MarkdownWriter& writer) : writer_(writer) {}

    // Text the format adds to the paragraph for a tag of its own (a tab, another kind of break).
    void add_to_paragraph(std::string_view text) { paragraph_ += text; }
    std::size_t paragraph_size() const { return paragraph_.size(); }
    // The paragraph's text from `from` on becomes a link to `address`.
    void link_from(std::size_t from, std::string_view address) {
        if (from > paragraph_.size()) return;
        paragraph_.replace(from, std::string::npos, link(std::string_view(paragraph_).substr(from), address));
    }
    MarkdownWriter& writer() { return writer_; }

private:
    static bool is_true(std::string_view value) { return value == "1" || value == "true"; }

    // The formats' own parts. Not pure: a pure virtual function would bring the C++ runtime's
    // abort message, and with it imports of the system interface, into the WebAssembly module.
    // Every start tag, after the shared handling above; by default nothing more.
    virtual void start_tag(std::string_view, const std::vector<XmlAttribute>&) {}
    // Every end tag, after the shared handling above; by default nothing more.
    virtual void end_tag(std::string_view) {}
    // A paragraph outside any table has ended with this text; by default a plain paragraph.
    virtual void end_paragraph(MarkdownWriter& writer, std::string_view paragraph) { writer.paragraph(paragraph); }

    MarkdownWriter& writer_;
    std::string paragraph_;
    bool in_text_ = false;
    int table_depth_ = 0;
    TableBuilder table_;
    bool too_many_cells_ = false;
};

}  // namespace pagemill
