// PowerPoint presentations (Office Open XML): one section per slide, titles as headings, bullets
// nested by their level, links and tables kept, the speaker notes after the slide.
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "text/office_text_reader.h"
#include "containers/relationships.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

// Collects the slides' relationship ids in the order the presentation lists them. An entry has a
// plain `id` of its own too; the prefixed one is what the relationships are keyed by.
class SlideOrder : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "sldId") ids.emplace_back(prefixed_attribute(attributes, "id"));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::vector<std::string> ids;
};

using Links = std::map<std::string, std::string>;

// Start tags record what is known of the current shape, paragraph and run; `end_paragraph` then
// chooses from it between a heading, a note, a list item and a plain paragraph.
class SlideReader : public OfficeTextReader {
public:
    SlideReader(MarkdownWriter& writer, const Links& links) : OfficeTextReader(writer), links_(links) {}

    // The speaker notes: only the notes' body, not the slide image or the page number.
    void notes_only() { notes_ = true; }

private:
    void start_tag(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "sp") {
            title_ = false;
            // A shape with no placeholder is read on a slide but passed over in the notes; a `ph`
            // met later in the shape overrules this.
            body_ = !notes_;
            bulleted_ = false;
        } else if (name == "ph") {
            auto type = attribute(attributes, "type");
            title_ = type == "title" || type == "ctrTitle";
            // A placeholder that names no type counts as a body. On a slide this only turns
            // bullets on; in the notes it decides whether the text is kept.
            body_ = type.empty() || type == "body" || type == "obj";
            bulleted_ = !notes_ && body_;
        } else if (name == "p") {
            // Reset here because a paragraph may have no `pPr` or mark of its own, and would
            // otherwise take the last one's.
            level_ = 0;
            kind_.reset();
        } else if (name == "pPr") {
            level_ = std::atoi(std::string(attribute(attributes, "lvl")).c_str());
        } else if (name == "buChar") {
            kind_ = ListKind::bullet;
        } else if (name == "buAutoNum") {
            kind_ = ListKind::numbered;
        } else if (name == "buNone") {
            kind_ = std::nullopt;
            // An empty `kind_` alone would still become a bullet in a body placeholder, so the
            // refusal needs its own flag.
            unmarked_ = true;
        } else if (name == "r") {
            // Marks where the run's text begins in the paragraph, so that the link made at the
            // run's end covers this run and not the text before it.
            run_ = paragraph_size();
            address_.clear();
        } else if (name == "hlinkClick") {
            auto target = links_.find(std::string(prefixed_attribute(attributes, "id")));
            // An id that is not among the links leaves the address empty, and the run stays plain
            // text.
            if (target != links_.end()) address_ = target->second;
        }
    }

    void end_tag(std::string_view name) override {
        if (name == "r" && !address_.empty()) link_from(run_, address_);
        else if (name == "p") unmarked_ = false;
    }

    void end_paragraph(MarkdownWriter& writer, std::string_view paragraph) override {
        if (!body_ && notes_) return;
        if (title_) return writer.heading(3, paragraph);
        if (notes_) return writer.paragraph(std::exchange(first_note_, false) ? std::string(speaker_notes_mark) + std::string(paragraph) : std::string(paragraph));
        std::optional<ListKind> kind = kind_;
        // A mark given in the paragraph wins; the placeholder's default bullet comes in only when
        // there is neither a mark nor a `buNone`.
        if (!kind && bulleted_ && !unmarked_) kind = ListKind::bullet;
        if (kind && !collapse_space(paragraph).empty()) writer.list_item(paragraph, *kind, level_);
        else writer.paragraph(paragraph);
    }

    // Held by reference: the map must outlive the reader.
    const Links& links_;
    bool notes_ = false;
    bool first_note_ = true;
    bool title_ = false;
    bool body_ = true;
    bool bulleted_ = false;  // a body placeholder's paragraphs are bullets unless they say otherwise
    bool unmarked_ = false;
    int level_ = 0;
    std::optional<ListKind> kind_;
    std::size_t run_ = 0;
    std::string address_;
};

// The notes part the slide points to, if any, written after the slide.
std::optional<Error> write_notes(ZipArchive& zip, const std::string& slide, MarkdownWriter& writer) {
    auto parts = read_relationships(zip, slide);
    if (!parts) return parts.error();
    for (const auto& [id, part] : parts.value()) {
        // A slide's relationships also name parts such as its layout, so the notes are told by
        // their folder. The first match is written and ends the search.
        if (!part.starts_with("ppt/notesSlides/") || !zip.contains(part)) continue;
        auto xml = zip.read(part);
        if (!xml) return xml.error();
        // With no links to look up, linked runs in the notes come out as plain text.
        Links none;
        SlideReader reader(writer, none);
        reader.notes_only();
        return read_xml(xml.value(), reader);
    }
    return std::nullopt;
}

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
        // The number is the slide's place in the presentation, not one taken from its part's name.
        writer.heading(2, "幻灯片 " + std::to_string(++number));
        auto links = read_external_targets(zip, target->second);
        if (!links) return links.error();
        // A new reader for each slide, so that no shape or paragraph state carries over.
        SlideReader reader(writer, links.value());
        if (auto failed = read_xml(xml.value(), reader)) return *failed;
        if (reader.too_many_cells()) return resource_limit("pptx: too many table cells");
        if (auto failed = write_notes(zip, target->second, writer)) return *failed;
        // Further slides would be dropped anyway; `finish` turns this into an error.
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
