// Word documents (Office Open XML): paragraphs, headings by style or outline level, nested and
// numbered list items, tables, links, pictures and notes.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "word/docx_numbering.h"
#include "word/docx_styles.h"
#include "errors.h"
#include "formats.h"
#include "text/office_text_reader.h"
#include "containers/relationships.h"

namespace pagemill {
namespace {

constexpr int body_text_level = 9;
constexpr int unknown_numbering = -1;  // numbering properties that name no instance: a bullet

int number(std::string_view value) { return std::atoi(std::string(value).c_str()); }

std::string note_key(std::string_view element, std::string_view id) { return std::string(element) + " " + std::string(id); }

// The footnotes or endnotes part: each note's text by its element's name and id, its paragraphs joined.
class NotesReader : public XmlHandler {
public:
    NotesReader(std::string_view element, std::map<std::string, std::string>& notes) : element_(element), notes_(notes) {}
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == element_) {
            note_ = attribute(attributes, "type").empty() ? &notes_[note_key(name, attribute(attributes, "id"))] : nullptr;
        } else if (name == "t") {
            in_text_ = true;
        } else if (note_ && (name == "p" || name == "tab" || name == "br")) {
            *note_ += ' ';
        }
    }
    void end(std::string_view name) override {
        if (name == "t") in_text_ = false;
        else if (name == element_) note_ = nullptr;
    }
    void text(std::string_view text) override {
        if (note_ && in_text_) *note_ += text;
    }

private:
    std::string_view element_;
    std::map<std::string, std::string>& notes_;
    std::string* note_ = nullptr;
    bool in_text_ = false;
};

struct DocumentParts {
    DocxStyles styles;
    DocxNumbering numbering;
    std::map<std::string, std::string> links;
    std::map<std::string, std::string> notes;  // by "footnote <id>" and "endnote <id>"
};

class DocxReader : public OfficeTextReader {
public:
    DocxReader(MarkdownWriter& writer, DocumentParts& parts) : OfficeTextReader(writer), parts_(parts) {}

private:
    void start_tag(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        auto value = attribute(attributes, "val");
        if (name == "p") {
            style_.clear();
            outline_level_.reset();
            numbering_id_.reset();
            numbering_level_.reset();
            numbered_ = false;
        } else if (name == "pStyle") {
            style_ = value;
        } else if (name == "outlineLvl") {
            outline_level_ = number(value);
        } else if (name == "numPr") {
            numbered_ = true;
        } else if (name == "numId") {
            numbering_id_ = number(value);
        } else if (name == "ilvl") {
            numbering_level_ = number(value);
        } else if (name == "tab") {
            add_to_paragraph("\t");
        } else if (name == "cr") {
            add_to_paragraph(" ");
        } else if (name == "hyperlink") {
            auto target = parts_.links.find(std::string(prefixed_attribute(attributes, "id")));
            links_.push_back({paragraph_size(), target == parts_.links.end() ? std::string() : target->second});
        } else if (name == "footnoteReference" || name == "endnoteReference") {
            auto note = parts_.notes.find(note_key(name == "footnoteReference" ? "footnote" : "endnote", attribute(attributes, "id")));
            if (note != parts_.notes.end()) add_to_paragraph(writer().note(note->second));
        } else if (name == "docPr") {
            picture_ = attribute(attributes, "descr");
            if (picture_.empty()) picture_ = attribute(attributes, "title");
            if (picture_.empty()) picture_ = attribute(attributes, "name");
        } else if (name == "pic") {
            add_to_paragraph(picture(picture_));
        } else if (name == "imagedata" && fallback_depth_ == 0) {
            add_to_paragraph(picture(attribute(attributes, "title")));
        } else if (name == "Fallback") {
            ++fallback_depth_;
        }
    }

    void end_tag(std::string_view name) override {
        if (name == "hyperlink" && !links_.empty()) {
            link_from(links_.back().first, links_.back().second);
            links_.pop_back();
        } else if (name == "Fallback" && fallback_depth_ > 0) {
            --fallback_depth_;
        } else if (name == "p") {
            links_.clear();
        }
    }

    void end_paragraph(MarkdownWriter& writer, std::string_view paragraph) override {
        int level = outline_level_ ? (*outline_level_ >= 0 && *outline_level_ < body_text_level ? *outline_level_ + 1 : 0)
                                   : parts_.styles.heading_level(style_);
        if (level > 0) return writer.heading(level, paragraph);
        std::optional<NumberingRef> numbering = parts_.styles.numbering(style_);
        if (numbering_id_) numbering = NumberingRef{*numbering_id_, numbering_level_.value_or(0)};
        else if (numbering && numbering_level_) numbering->level = *numbering_level_;
        else if (!numbering && numbered_) numbering = NumberingRef{unknown_numbering, numbering_level_.value_or(0)};
        if (!numbering || numbering->id == 0) return writer.paragraph(paragraph);
        auto mark = parts_.numbering.next(numbering->id, numbering->level);
        if (mark) writer.list_item(paragraph, mark->kind, numbering->level, mark->number);
        else writer.paragraph(paragraph);
    }

    DocumentParts& parts_;
    std::string style_;
    std::optional<int> outline_level_;
    std::optional<int> numbering_id_;
    std::optional<int> numbering_level_;
    bool numbered_ = false;  // the paragraph has numbering properties of its own
    std::vector<std::pair<std::size_t, std::string>> links_;  // open links: where their text starts, their address
    std::string picture_;
    int fallback_depth_ = 0;
};

// A part the document may go without: its text, or "" when absent.
Result<std::string> optional_part(ZipArchive& zip, const std::string& name) {
    if (!zip.contains(name)) return std::string();
    return zip.read(name);
}

// Reads a part the document may go without into `reader`.
std::optional<Error> read_optional(ZipArchive& zip, const std::string& name, XmlHandler& reader) {
    auto xml = optional_part(zip, name);
    if (!xml) return xml.error();
    return read_xml(xml.value(), reader);
}

std::optional<Error> read_parts(ZipArchive& zip, DocumentParts& parts) {
    NotesReader footnotes("footnote", parts.notes), endnotes("endnote", parts.notes);
    const std::pair<const char*, XmlHandler*> optional[] = {
        {"word/styles.xml", &parts.styles}, {"word/numbering.xml", &parts.numbering},
        {"word/footnotes.xml", &footnotes}, {"word/endnotes.xml", &endnotes}};
    for (const auto& [name, reader] : optional)
        if (auto failed = read_optional(zip, name, *reader)) return failed;
    auto links = read_external_targets(zip, "word/document.xml");
    if (!links) return links.error();
    parts.links = std::move(links.value());
    return std::nullopt;
}

}  // namespace

Result<std::string> convert_docx(ZipArchive& zip) {
    auto xml = zip.read("word/document.xml");
    if (!xml) return xml.error();
    DocumentParts parts;
    if (auto failed = read_parts(zip, parts)) return *failed;
    MarkdownWriter writer;
    DocxReader reader(writer, parts);
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    if (reader.too_many_cells()) return resource_limit("docx: too many table cells");
    return writer.finish();
}

}  // namespace pagemill
