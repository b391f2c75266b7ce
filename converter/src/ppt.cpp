// Legacy PowerPoint presentations: the text atoms of the PowerPoint Document stream, slide by
// slide in the order of the slide list. A slide's text is read from its own drawing (found through
// the persist directory), where text boxes keep their text or point into the slide list's text.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "bounds.h"
#include "cfb.h"
#include "errors.h"
#include "formats.h"
#include "little_endian.h"
#include "markdown.h"
#include "xml.h"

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

std::string text_of(std::string_view data, const Record& atom) {
    std::string text;
    if (atom.type == text_chars_atom)
        for (std::size_t i = 0; i + 1 < atom.length; i += 2) append_utf8(text, u16le(data, atom.body + i));
    else
        for (std::size_t i = 0; i < atom.length; ++i) append_utf8(text, static_cast<unsigned char>(data[atom.body + i]));
    return text;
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

struct Slide {
    std::uint32_t persist_id;
    std::vector<std::string> listed_texts;  // the slide list's texts of this slide
};

// The slides of the document's slide list, in order.
// One more than the bound when there are too many.
std::vector<Slide> listed_slides(std::string_view data, const Record& document, std::size_t& budget) {
    std::vector<Slide> slides;
    std::optional<std::size_t> list_end;
    walk(data, document, budget, [&](const Record& record) {
        if (record.container && record.type == slide_list_with_text && record.instance == 0 && !list_end) {
            list_end = record.body + record.length;
        } else if (!list_end || record.body >= *list_end) {
            return;
        } else if (record.type == slide_persist_atom && record.length >= 4) {
            if (slides.size() <= limits::max_pages) slides.push_back({u32le(data, record.body), {}});
        } else if ((record.type == text_chars_atom || record.type == text_bytes_atom) && !slides.empty()) {
            slides.back().listed_texts.push_back(text_of(data, record));
        }
    });
    return slides;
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

void write_text(MarkdownWriter& writer, const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\r', start), text.size());
        writer.paragraph(text.substr(start, end - start));
        start = end + 1;
    }
}

// The slide's text boxes in drawing order; texts of the slide list no box points to come last.
void write_slide(MarkdownWriter& writer, std::string_view data, const Slide& slide, const std::optional<Record>& container,
                 std::size_t& budget) {
    std::vector<bool> written(slide.listed_texts.size(), false);
    if (container) {
        walk(data, *container, budget, [&](const Record& record) {
            if (record.type == text_chars_atom || record.type == text_bytes_atom) {
                write_text(writer, text_of(data, record));
            } else if (record.type == outline_text_ref_atom && record.length >= 4) {
                std::size_t index = u32le(data, record.body);
                if (index < written.size() && !written[index]) {
                    write_text(writer, slide.listed_texts[index]);
                    written[index] = true;
                }
            }
        });
    }
    for (std::size_t i = 0; i < written.size(); ++i)
        if (!written[i]) write_text(writer, slide.listed_texts[i]);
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
    auto slides = listed_slides(data, *document, budget);
    if (slides.size() > limits::max_pages) return resource_limit("ppt: too many slides");
    budget = data.size() / 8;
    int number = 0;
    for (const Slide& slide : slides) {
        writer.heading(2, "幻灯片 " + std::to_string(++number));
        write_slide(writer, data, slide, directory.object(data, slide.persist_id, slide_container), budget);
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
