// Legacy PowerPoint presentations: the text atoms of the PowerPoint Document stream, slide by
// slide in the order of the slide list. A slide's text is read from its own drawing (found through
// the persist directory), where text boxes keep their text or point into the slide list's text:
// titles as headings, body text as nested bullets, links and tables kept, then the speaker notes.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "bounds.h"
#include "containers/cfb.h"
#include "errors.h"
#include "formats.h"
#include "containers/little_endian.h"
#include "slides/ppt_table.h"
#include "slides/ppt_text_styles.h"
#include "text/markdown.h"
#include "text/utf16.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

constexpr std::uint16_t document_container = 0x03e8;
constexpr std::uint16_t slide_container = 0x03ee;
constexpr std::uint16_t slide_list_with_text = 0x0ff0;
constexpr std::uint16_t slide_persist_atom = 0x03f3;
constexpr std::uint16_t text_chars_atom = 0x0fa0;
constexpr std::uint16_t text_bytes_atom = 0x0fa8;
constexpr std::uint16_t outline_text_ref_atom = 0x0f9e;
constexpr std::uint16_t user_edit_atom = 0x0ff5;
constexpr std::uint16_t persist_directory_atom = 0x1772;
constexpr std::size_t max_edits = 256;

struct Record {
    std::uint16_t type;
    std::uint16_t instance;
    bool container;
    std::size_t body;
    std::size_t length;
};

std::optional<Record> record_at(std::string_view data, std::size_t at) {
    if (at > data.size() || data.size() - at < 8) return std::nullopt;
    std::uint32_t version_instance = u16le(data, at);
    std::size_t length = u32le(data, at + 4);
    if (length > data.size() - at - 8) return std::nullopt;
    return Record{static_cast<std::uint16_t>(u16le(data, at + 2)), static_cast<std::uint16_t>(version_instance >> 4),
                  (version_instance & 0x0f) == 0x0f, at + 8, length};
}

// Every record within the container's body in stream order, containers entered (their bodies are
// records too), while `budget` lasts: one for each record.
template <class Visit>
void walk(std::string_view data, const Record& container, std::size_t& budget, Visit visit) {
    std::size_t end = container.body + container.length;
    for (std::size_t at = container.body; at + 8 <= end && budget > 0; --budget) {
        auto record = record_at(data, at);
        if (!record || record->body + record->length > end) return;
        visit(*record);
        at = record->container ? record->body : record->body + record->length;
    }
}

// The stream offsets of persist objects, newest edit first, from the current user's last edit;
// the entries read are bounded by the stream's size (edits that share or overlap directories).
struct PersistDirectory {
    std::map<std::uint32_t, std::size_t> offsets;
    std::optional<std::uint32_t> document;
    std::size_t budget;

    PersistDirectory(std::string_view data, std::string_view current_user) : budget(data.size() / 4) {
        if (current_user.size() < 20) return;
        std::set<std::size_t> seen;
        for (std::size_t edit = u32le(current_user, 16); seen.size() < max_edits && seen.insert(edit).second;) {
            auto atom = record_at(data, edit);
            if (!atom || atom->type != user_edit_atom || atom->length < 20) return;
            if (!document) document = u32le(data, atom->body + 16);
            read_directory(data, u32le(data, atom->body + 12));
            edit = u32le(data, atom->body + 8);
            if (edit == 0) return;
        }
    }

    void read_directory(std::string_view data, std::size_t at) {
        auto atom = record_at(data, at);
        if (!atom || atom->type != persist_directory_atom) return;
        std::size_t end = atom->body + atom->length;
        for (std::size_t entry = atom->body; entry + 4 <= end && budget > 0; --budget) {
            std::uint32_t head = u32le(data, entry);
            std::uint32_t first = head & 0xfffff, count = head >> 20;
            entry += 4;
            for (std::uint32_t i = 0; i < count && entry + 4 <= end && budget > 0; ++i, entry += 4, --budget)
                offsets.emplace(first + i, u32le(data, entry));
        }
    }

    std::optional<Record> object(std::string_view data, std::uint32_t id, std::uint16_t type) const {
        auto found = offsets.find(id);
        if (found == offsets.end()) return std::nullopt;
        auto record = record_at(data, found->second);
        if (!record || record->type != type || !record->container) return std::nullopt;
        return record;
    }
};

constexpr std::uint16_t notes_container = 0x03f0;
constexpr std::uint16_t slide_atom = 0x03ef;
constexpr std::uint16_t text_header_atom = 0x0f9f;
constexpr std::uint16_t style_text_prop_atom = 0x0fa1;
constexpr std::uint16_t interactive_info_atom = 0x0ff3;
constexpr std::uint16_t text_interactive_info_atom = 0x0fdf;
constexpr std::uint16_t hyperlink_container = 0x0fd7;
constexpr std::uint16_t hyperlink_atom = 0x0fd3;
constexpr std::uint16_t cstring_atom = 0x0fba;
constexpr std::uint16_t group_container = 0xf003;
constexpr std::uint16_t client_textbox = 0xf00d;
constexpr std::uint16_t child_anchor = 0xf00f;
constexpr std::uint16_t tertiary_properties = 0xf122;
constexpr std::uint16_t table_property = 0x039f;
constexpr std::uint16_t shape_container = 0xf004;
constexpr std::uint16_t placeholder_atom = 0x0bc3;
constexpr std::uint16_t binary_tag_data = 0x138b;
constexpr std::uint16_t style_text_prop9_atom = 0x0fac;

// Placeholders a slide's (or its master's) title stands in.
constexpr std::uint8_t master_title = 0x01, master_center_title = 0x03, title_placeholder = 0x0d, center_title_placeholder = 0x0f,
                       vertical_title_placeholder = 0x11;

bool is_title_placeholder(std::uint8_t type) {
    return type == master_title || type == master_center_title || type == title_placeholder || type == center_title_placeholder ||
           type == vertical_title_placeholder;
}

// Text types of a text header.
constexpr std::uint32_t title_text = 0, body_text = 1, notes_text = 2, center_title_text = 6, half_body_text = 7,
                        quarter_body_text = 8;

struct TextLink {
    std::size_t begin, end;
    std::string address;
};

struct TextBox {
    std::optional<std::uint32_t> type;
    std::u16string text;
    std::vector<ParagraphStyle> paragraphs;
    std::vector<TextLink> links;
};

// The text of an atom: UTF-16 units, or one byte to a unit.
std::u16string units_of(std::string_view data, const Record& atom, bool wide) {
    std::u16string text;
    if (wide)
        for (std::size_t i = 0; i + 1 < atom.length; i += 2) text += static_cast<char16_t>(u16le(data, atom.body + i));
    else
        for (std::size_t i = 0; i < atom.length; ++i) text += static_cast<char16_t>(static_cast<unsigned char>(data[atom.body + i]));
    return text;
}

// Reads the text boxes of a slide list or a drawing, record by record: a header starts a box, its
// text, styles and links follow.
class TextBoxReader {
public:
    TextBoxReader(std::string_view data, const std::map<std::uint32_t, std::string>& hyperlinks) : data_(data), hyperlinks_(hyperlinks) {}

    // True when the record belonged to a text box.
    bool read(const Record& record, std::vector<TextBox>& boxes) {
        if (record.type == text_header_atom && record.length >= 4) {
            boxes.push_back({u32le(data_, record.body), {}, {}, {}});
        } else if (record.type == text_chars_atom || record.type == text_bytes_atom) {
            if (boxes.empty() || !boxes.back().text.empty()) boxes.emplace_back();
            boxes.back().text = units_of(data_, record, record.type == text_chars_atom);
        } else if (record.type == style_text_prop_atom && !boxes.empty()) {
            boxes.back().paragraphs = paragraph_styles(data_.substr(record.body, record.length), boxes.back().text.size());
        } else if (record.type == interactive_info_atom && record.length >= 8) {
            auto found = hyperlinks_.find(u32le(data_, record.body + 4));
            link_ = found == hyperlinks_.end() ? std::string() : found->second;
        } else if (record.type == text_interactive_info_atom && record.instance == 0 && record.length >= 8 && !boxes.empty()) {
            if (!link_.empty()) boxes.back().links.push_back({u32le(data_, record.body), u32le(data_, record.body + 4), link_});
            link_.clear();
        } else {
            return false;
        }
        return true;
    }

private:
    std::string_view data_;
    const std::map<std::uint32_t, std::string>& hyperlinks_;
    std::string link_;
};

// The text of units [begin, end), its links as Markdown.
std::string paragraph_text(const TextBox& box, std::size_t begin, std::size_t end) {
    std::string out;
    std::u16string_view units = box.text;
    auto plain = [&](std::size_t from, std::size_t to) { append_utf16(out, units.substr(from, to - from)); };
    std::size_t at = begin;
    for (const TextLink& text_link : box.links) {
        std::size_t from = std::max(text_link.begin, at), to = std::min(text_link.end, end);
        if (from >= to) continue;
        plain(at, from);
        std::string text;
        append_utf16(text, units.substr(from, to - from));
        out += link(text, text_link.address);
        at = to;
    }
    plain(at, end);
    return out;
}

// A box's paragraphs, as their text type and styles make them: titles as headings, body text
// as list items nested by their level, numbered where the shape's `numbering` says. Notes boxes
// are written only for the speaker notes.
void write_box(MarkdownWriter& writer, const TextBox& box, bool speaker_notes, bool& first_note,
               const std::vector<std::optional<int>>& numbering = {}) {
    std::uint32_t type = box.type.value_or(~0u);
    if (speaker_notes != (type == notes_text)) return;
    bool body = type == body_text || type == half_body_text || type == quarter_body_text;
    bool list_started = false;
    std::size_t run = 0, run_end = box.paragraphs.empty() ? box.text.size() : box.paragraphs[0].count;
    for (std::size_t start = 0; start <= box.text.size();) {
        std::size_t end = std::min(box.text.find(u'\r', start), box.text.size());
        while (run + 1 < box.paragraphs.size() && start >= run_end) run_end += box.paragraphs[++run].count;
        const ParagraphStyle* style = box.paragraphs.empty() ? nullptr : &box.paragraphs[run];
        std::string text = paragraph_text(box, start, end);
        if (type == title_text || type == center_title_text) {
            writer.heading(3, text);
        } else if (speaker_notes) {
            if (!collapse_space(text).empty() && std::exchange(first_note, false)) text.insert(0, speaker_notes_mark);
            writer.paragraph(text);
        } else if (style && style->bullet ? *style->bullet : body) {
            std::optional<int> start_number = style && style->extension < numbering.size() ? numbering[style->extension] : std::nullopt;
            ListKind kind = start_number ? ListKind::numbered : ListKind::bullet;
            // The number the list starts from goes to its first item; the others count on.
            int number = start_number && !std::exchange(list_started, true) ? *start_number : 0;
            if (!collapse_space(text).empty()) writer.list_item(text, kind, style ? style->level : 0, number);
        } else {
            writer.paragraph(text);
        }
        start = end + 1;
    }
}

struct Slide {
    std::uint32_t persist_id;
    std::vector<TextBox> listed_texts;  // the slide list's texts of this slide
};

struct SlideList {
    std::vector<Slide> slides;  // one more than the bound when there are too many
    std::map<std::uint32_t, std::uint32_t> notes;  // notes id to its persist id
    std::map<std::uint32_t, std::string> hyperlinks;  // hyperlink id to its address
};

// The slides of the document's slide list in order, the notes' list and the hyperlinks.
SlideList listed_slides(std::string_view data, const Record& document, std::size_t& budget) {
    SlideList list;
    std::optional<std::size_t> list_end;
    std::uint16_t list_kind = 0;
    std::uint32_t hyperlink_id = 0;
    bool has_hyperlink_id = false;
    std::size_t hyperlink_end = 0;
    TextBoxReader boxes(data, list.hyperlinks);
    walk(data, document, budget, [&](const Record& record) {
        bool in_hyperlink = record.body < hyperlink_end;
        if (record.container && record.type == slide_list_with_text) {
            list_end = record.body + record.length;
            list_kind = record.instance;
        } else if (record.container && record.type == hyperlink_container) {
            hyperlink_end = record.body + record.length;
            has_hyperlink_id = false;
        } else if (in_hyperlink && record.type == hyperlink_atom && record.length >= 4) {
            hyperlink_id = u32le(data, record.body);
            has_hyperlink_id = true;
        } else if (in_hyperlink && has_hyperlink_id && record.type == cstring_atom && (record.instance == 1 || record.instance == 3)) {
            // The target, or for a place in the document its location.
            std::string& address = list.hyperlinks[hyperlink_id];
            if (address.empty()) {
                append_utf16(address, units_of(data, record, true));
            }
        } else if (!list_end || record.body >= *list_end) {
            return;
        } else if (record.type == slide_persist_atom && record.length >= 16) {
            if (list_kind == 2) list.notes.emplace(u32le(data, record.body + 12), u32le(data, record.body));
            else if (list_kind == 0 && list.slides.size() <= limits::max_pages) list.slides.push_back({u32le(data, record.body), {}});
        } else if (list_kind == 0 && !list.slides.empty()) {
            boxes.read(record, list.slides.back().listed_texts);
        }
    });
    return list;
}

std::optional<Record> find_document(std::string_view data, const PersistDirectory& directory) {
    if (directory.document)
        if (auto document = directory.object(data, *directory.document, document_container)) return document;
    for (std::size_t at = 0;;) {
        auto record = record_at(data, at);
        if (!record) return std::nullopt;
        if (record->container && record->type == document_container) return record;
        at = record->body + record->length;
    }
}

// The text boxes of a slide's or a notes page's drawing in drawing order; the cells of a table
// (a group marked as one) as its rows, by their places.
class DrawingWriter {
public:
    DrawingWriter(MarkdownWriter& writer, std::string_view data, const std::map<std::uint32_t, std::string>& hyperlinks, bool speaker_notes)
        : writer_(writer), data_(data), boxes_(data, hyperlinks), speaker_notes_(speaker_notes) {}

    void visit(const Record& record, const Slide* slide, std::vector<bool>& written) {
        close_until(record.body - 8);
        if (record.container) open_.push_back({record.type, record.body + record.length, false});
        if (record.type == shape_container) {
            title_shape_ = false;
            numbering_.clear();
        } else if (record.type == binary_tag_data) {
            read_numbering(record);
        } else if (record.type == client_textbox) {
            box_.clear();
        } else if (record.type == placeholder_atom && record.length >= 8) {
            title_shape_ = is_title_placeholder(static_cast<std::uint8_t>(data_[record.body + 4]));
        } else if (boxes_.read(record, box_)) {
        } else if (record.type == outline_text_ref_atom && record.length >= 4 && slide) {
            std::size_t index = u32le(data_, record.body);
            if (index < written.size() && !written[index]) {
                box_.push_back(slide->listed_texts[index]);
                written[index] = true;
            }
        } else if (record.type == child_anchor && record.length >= 16) {
            // Left, top, right and bottom.
            anchor_ = {static_cast<std::int32_t>(u32le(data_, record.body + 4)), static_cast<std::int32_t>(u32le(data_, record.body)),
                       static_cast<std::int32_t>(u32le(data_, record.body + 12)), {}};
        } else if (record.type == tertiary_properties && marks_table(record)) {
            for (auto open = open_.rbegin(); open != open_.rend(); ++open)
                if (open->type == group_container) {
                    open->table = true;
                    break;
                }
        }
    }

    void finish() { close_until(std::string_view::npos); }

private:
    struct Open {
        std::uint16_t type;
        std::size_t end;
        bool table;
    };

    // The numbering of the shape's paragraphs, among its tags' extensions.
    void read_numbering(const Record& tag) {
        for (std::size_t at = tag.body; at < tag.body + tag.length;) {
            auto atom = record_at(data_, at);
            if (!atom || atom->body + atom->length > tag.body + tag.length) return;
            if (atom->type == style_text_prop9_atom) numbering_ = numbering_extensions(data_.substr(atom->body, atom->length));
            at = atom->body + atom->length;
        }
    }

    bool marks_table(const Record& record) const {
        for (std::size_t at = record.body; at + 6 <= record.body + record.length; at += 6)
            if ((u16le(data_, at) & 0x3fff) == table_property) return true;
        return false;
    }

    bool in_table() const {
        return std::any_of(open_.begin(), open_.end(), [](const Open& open) { return open.table; });
    }

    void close_until(std::size_t at) {
        while (!open_.empty() && at >= open_.back().end) {
            Open closed = open_.back();
            open_.pop_back();
            if (closed.type == client_textbox) write_boxes();
            else if (closed.type == group_container && closed.table) write_table();
        }
    }

    void write_boxes() {
        if (in_table()) {
            std::string cell;
            for (const TextBox& box : box_) cell += paragraph_text(box, 0, box.text.size()) + " ";
            if (++cell_count_ <= limits::max_cells) cells_.push_back({anchor_.top, anchor_.left, anchor_.bottom, collapse_space(cell)});
        } else {
            for (TextBox& box : box_) {
                // The shape's placeholder tells a title whatever type its text was given.
                if (title_shape_ && box.type != notes_text) box.type = title_text;
                write_box(writer_, box, speaker_notes_, first_note_, numbering_);
            }
        }
        box_.clear();
    }

    void write_table() {
        writer_.table(table_rows(cells_));
        cells_.clear();
    }

    MarkdownWriter& writer_;
    std::string_view data_;
    TextBoxReader boxes_;
    bool speaker_notes_;
    bool first_note_ = true;
    std::vector<Open> open_;
    std::vector<TextBox> box_;
    bool title_shape_ = false;  // the shape being read stands in a title placeholder
    std::vector<std::optional<int>> numbering_;  // of the shape being read
    PlacedCell anchor_{};  // the shape's place
    std::vector<PlacedCell> cells_;  // of the table being read
    std::size_t cell_count_ = 0;
};

// The slide's text boxes in drawing order; texts of the slide list no box points to come last.
// Then the notes page's text.
void write_slide(MarkdownWriter& writer, std::string_view data, const Slide& slide, const SlideList& list,
                 const PersistDirectory& directory, std::size_t& budget) {
    std::vector<bool> written(slide.listed_texts.size(), false);
    auto container = directory.object(data, slide.persist_id, slide_container);
    std::optional<Record> notes;
    if (container) {
        DrawingWriter drawing(writer, data, list.hyperlinks, false);
        walk(data, *container, budget, [&](const Record& record) {
            if (record.type == slide_atom && record.length >= 20) {
                auto found = list.notes.find(u32le(data, record.body + 16));
                if (found != list.notes.end()) notes = directory.object(data, found->second, notes_container);
            }
            drawing.visit(record, &slide, written);
        });
        drawing.finish();
    }
    bool first_note = true;
    for (std::size_t i = 0; i < written.size(); ++i)
        if (!written[i]) write_box(writer, slide.listed_texts[i], false, first_note);
    if (notes) {
        DrawingWriter drawing(writer, data, list.hyperlinks, true);
        walk(data, *notes, budget, [&](const Record& record) { drawing.visit(record, nullptr, written); });
        drawing.finish();
    }
}

}  // namespace

Result<std::string> convert_ppt(Bytes bytes) {
    auto file = CompoundFile::open(bytes);
    if (!file) return file.error();
    if (file.value().contains("EncryptedSummary")) return encrypted("ppt: encrypted");
    auto stream = file.value().read("PowerPoint Document");
    if (!stream) return stream.error();
    std::string_view data = stream.value();
    auto current_user = file.value().read("Current User");
    PersistDirectory directory(data, current_user ? std::string_view(current_user.value()) : std::string_view{});
    MarkdownWriter writer;
    auto document = find_document(data, directory);
    if (!document) return writer.finish();
    // In a well-formed stream each record is visited once; drawings that overlap or repeat use up the budget.
    std::size_t budget = data.size() / 8;
    auto list = listed_slides(data, *document, budget);
    if (list.slides.size() > limits::max_pages) return resource_limit("ppt: too many slides");
    budget = data.size() / 8;
    int number = 0;
    for (const Slide& slide : list.slides) {
        writer.heading(2, "幻灯片 " + std::to_string(++number));
        write_slide(writer, data, slide, list, directory, budget);
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
