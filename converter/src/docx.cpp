// Word documents (Office Open XML): paragraphs, headings by style or outline level, nested and
// numbered list items, tables, links, pictures and notes.
#include <map>

#include "docx_numbering.h"
#include "docx_styles.h"
#include "errors.h"
#include "formats.h"
#include "office_text_reader.h"
#include "relationships.h"

namespace pagemill {
namespace {

// Outline levels 0 to 8 are headings 1 to 9; level 9 is Word's value for body text, so a paragraph
// that carries it is no heading.
constexpr int body_text_level = 9;
constexpr int unknown_numbering = -1;  // numbering properties that name no instance: a bullet

// The view need not end in a zero byte, so it is copied before atoi reads it. An empty or
// non-numeric value gives 0.
int number(std::string_view value) { return std::atoi(std::string(value).c_str()); }

// The footnotes or endnotes part: each note's text by its id, its paragraphs joined.
class NotesReader : public XmlHandler {
public:
    explicit NotesReader(std::string_view element) : element_(element) {}
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == element_) {
            // Only notes without a type are kept, since Word gives a type to its separator
            // entries. A null note_ makes the other handlers drop the text that follows. The
            // pointer stays valid while notes are added, because std::map does not move its
            // entries.
            note_ = attribute(attributes, "type").empty() ? &notes[std::string(attribute(attributes, "id"))] : nullptr;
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
    // Requiring an open "t" element keeps out white space between tags and other character data,
    // such as field codes.
    void text(std::string_view text) override {
        if (note_ && in_text_) *note_ += text;
    }
    std::map<std::string, std::string, std::less<>> notes;

private:
    // A view, not a copy: the caller's string must outlive the reader. read_parts passes literals.
    std::string_view element_;
    std::string* note_ = nullptr;
    bool in_text_ = false;
};

struct DocumentParts {
    DocxStyles styles;
    DocxNumbering numbering;
    std::map<std::string, std::string> links;
    std::map<std::string, std::string, std::less<>> footnotes;
    std::map<std::string, std::string, std::less<>> endnotes;
};

// Start tags gather a paragraph's properties into the fields below, and end_paragraph then decides
// from them whether it is a heading, a list item or plain text. Text, notes and pictures are added
// to the paragraph as they are met.
class DocxReader : public OfficeTextReader {
public:
    DocxReader(MarkdownWriter& writer, DocumentParts& parts) : OfficeTextReader(writer), parts_(parts) {}

private:
    void start_tag(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        auto value = attribute(attributes, "val");
        // Every property is reset here, or a paragraph without its own would inherit those of the
        // one before.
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
            // A link whose target is unknown is still pushed, with an empty address, so that each
            // end tag closes the link its own start tag opened.
            links_.push_back({paragraph_size(), target == parts_.links.end() ? std::string() : target->second});
        } else if (name == "footnoteReference" || name == "endnoteReference") {
            const auto& notes = name == "footnoteReference" ? parts_.footnotes : parts_.endnotes;
            auto note = notes.find(attribute(attributes, "id"));
            // A reference to a note that was not kept adds nothing to the paragraph.
            if (note != notes.end()) add_to_paragraph(writer().note(note->second));
        } else if (name == "docPr") {
            // The description comes before the picture element itself, so it is held in picture_
            // until "pic" arrives. The title and then the name stand in for an empty description.
            picture_ = attribute(attributes, "descr");
            if (picture_.empty()) picture_ = attribute(attributes, "title");
            if (picture_.empty()) picture_ = attribute(attributes, "name");
        } else if (name == "pic") {
            // Uses the text left by the latest "docPr".
            add_to_paragraph(picture(picture_));
        } else if (name == "imagedata" && fallback_depth_ == 0) {
            // A Fallback repeats, for older readers, a drawing already given in the newer form, so
            // its image would appear twice if it were taken here.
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
            // The stored offsets count within this paragraph, so a link left open must not be
            // closed against the text of the next.
            links_.clear();
        }
    }

    void end_paragraph(MarkdownWriter& writer, std::string_view paragraph) override {
        // The paragraph's own outline level wins over its style, even when it says body text: 0
        // gives heading 1, 8 gives heading 9, and 9 or a negative value gives 0, no heading.
        int level = outline_level_ ? (*outline_level_ >= 0 && *outline_level_ < body_text_level ? *outline_level_ + 1 : 0)
                                   : parts_.styles.heading_level(style_);
        if (level > 0) return writer.heading(level, paragraph);
        // The style's numbering is the starting point. An own numId replaces it whole, with level
        // 0 unless ilvl is given; an own ilvl alone only moves the level. With style numbering 3
        // at level 0 and an own ilvl of 2, the result is numbering 3 at level 2.
        std::optional<NumberingRef> numbering = parts_.styles.numbering(style_);
        if (numbering_id_) numbering = NumberingRef{*numbering_id_, numbering_level_.value_or(0)};
        else if (numbering && numbering_level_) numbering->level = *numbering_level_;
        else if (!numbering && numbered_) numbering = NumberingRef{unknown_numbering, numbering_level_.value_or(0)};
        // Id 0 is how Word switches numbering off, so a paragraph can cancel what its style
        // attaches. This must be tested before next is asked for a mark.
        if (!numbering || numbering->id == 0) return writer.paragraph(paragraph);
        // Asking for a mark also counts the paragraph, so call this once per list paragraph and in
        // document order.
        auto mark = parts_.numbering.next(numbering->id, numbering->level);
        if (mark) writer.list_item(paragraph, mark->kind, numbering->level, mark->number);
        else writer.paragraph(paragraph);
    }

    // Not const, because taking marks advances the counters in the numbering. The parts must
    // outlive the reader.
    DocumentParts& parts_;
    std::string style_;
    // Optional rather than 0 by default, since 0 is a meaningful value for all three: the top
    // level, or numbering switched off.
    std::optional<int> outline_level_;
    std::optional<int> numbering_id_;
    std::optional<int> numbering_level_;
    bool numbered_ = false;  // the paragraph has numbering properties of its own
    std::vector<std::pair<std::size_t, std::string>> links_;  // open links: where their text starts, their address
    std::string picture_;
    // A depth rather than a flag, so that an inner Fallback's end does not end the outer one.
    int fallback_depth_ = 0;
};

// A part the document may go without: its text, or "" when absent.
Result<std::string> optional_part(ZipArchive& zip, const std::string& name) {
    // Absence is no error and gives an empty text, while a part that is present but fails to read
    // still passes its error on.
    if (!zip.contains(name)) return std::string();
    return zip.read(name);
}

Result<std::map<std::string, std::string, std::less<>>> read_notes(ZipArchive& zip, const std::string& name, std::string_view element) {
    auto xml = optional_part(zip, name);
    if (!xml) return xml.error();
    NotesReader reader(element);
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    // The notes are a member of the reader, not a local variable, so without the move they would
    // be copied.
    return std::move(reader.notes);
}

// Everything the body refers to by id is read here first, because the body is converted in a
// single pass. The first part that fails ends the whole conversion.
Result<DocumentParts> read_parts(ZipArchive& zip) {
    DocumentParts parts;
    auto styles_xml = optional_part(zip, "word/styles.xml");
    if (!styles_xml) return styles_xml.error();
    auto styles = DocxStyles::read(styles_xml.value());
    if (!styles) return styles.error();
    parts.styles = std::move(styles.value());
    auto numbering_xml = optional_part(zip, "word/numbering.xml");
    if (!numbering_xml) return numbering_xml.error();
    auto numbering = DocxNumbering::read(numbering_xml.value());
    if (!numbering) return numbering.error();
    parts.numbering = std::move(numbering.value());
    // These are the targets belonging to the main document, keyed by the relationship ids its
    // hyperlinks use.
    auto links = read_external_targets(zip, "word/document.xml");
    if (!links) return links.error();
    parts.links = std::move(links.value());
    auto footnotes = read_notes(zip, "word/footnotes.xml", "footnote");
    if (!footnotes) return footnotes.error();
    parts.footnotes = std::move(footnotes.value());
    auto endnotes = read_notes(zip, "word/endnotes.xml", "endnote");
    if (!endnotes) return endnotes.error();
    parts.endnotes = std::move(endnotes.value());
    return parts;
}

}  // namespace

Result<std::string> convert_docx(ZipArchive& zip) {
    // The body is the one part that must exist, so it is read before any work goes into the
    // optional ones.
    auto xml = zip.read("word/document.xml");
    if (!xml) return xml.error();
    auto parts = read_parts(zip);
    if (!parts) return parts.error();
    MarkdownWriter writer;
    DocxReader reader(writer, parts.value());
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    // The reader only records that the cell bound was passed, so it has to be asked before the
    // text is handed out.
    if (reader.too_many_cells()) return resource_limit("docx: too many table cells");
    return writer.finish();
}

}  // namespace pagemill
