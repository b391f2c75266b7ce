// Legacy Word documents: the main text of the piece table in the WordDocument stream, paragraph
// by paragraph, as headings, list items and tables by the paragraphs' properties and styles;
// links from their fields, pictures as placeholders, footnotes from the footnote story.
#include <algorithm>

#include "bounds.h"
#include "containers/cfb.h"
#include "word/doc_file.h"
#include "word/doc_lists.h"
#include "word/doc_paragraph_pages.h"
#include "word/doc_styles.h"
#include "errors.h"
#include "word/field_codes.h"
#include "formats.h"
#include "containers/little_endian.h"
#include "text/code_page.h"
#include "text/markdown.h"
#include "text/table_builder.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

constexpr std::uint32_t paragraph_mark = 0x0d;
constexpr std::uint32_t cell_mark = 0x07;  // ends a table cell, or a row with its own properties
constexpr std::uint32_t section_mark = 0x0c;
constexpr std::uint32_t line_break = 0x0b;
constexpr std::uint32_t field_start = 0x13;
constexpr std::uint32_t field_separator = 0x14;
constexpr std::uint32_t field_end = 0x15;
constexpr std::uint32_t picture_mark = 0x01;
constexpr std::uint32_t note_reference = 0x02;
constexpr int body_text_level = 9;
constexpr int max_list = 0x07fe;
// Before Word 97 a paragraph's automatic numbering makes it a list item, numbered (10) or bulleted
// (11); the format of its description, where it has one, tells: 0 to 7 are kinds of numbers, the
// others (23, 255) bullets.
constexpr int numbered_list = 10, bulleted_list = 11, first_symbol_format = 8;

class WordBody {
public:
    // `notes`: the footnotes' texts, in the order of their references.
    WordBody(const WordFile& file, MarkdownWriter& writer, std::vector<std::string> notes)
        : pages_(file.word(), file.part(FibPart::paragraph_pages), file.version()),
          styles_(file.part(FibPart::stylesheet), file.version()),
          lists_(list_data(file), list_table_size(file), file.part(FibPart::list_overrides)),
          writer_(writer),
          notes_(std::move(notes)),
          note_references_(file.part(FibPart::footnote_references)) {}

    // Character `c` at `position` of the main text, stored at `offset` of the WordDocument stream.
    void character(std::uint32_t c, std::uint32_t offset, std::size_t position) {
        if (c == field_start) {
            if (fields_.size() < limits::max_depth) fields_.push_back({});
            else ++fields_beyond_;
        } else if (c == field_separator) {
            if (!fields_.empty()) fields_.back().result = paragraph_.size();
        } else if (c == field_end) {
            end_field();
        } else if (!fields_.empty() && !fields_.back().result) {
            if (fields_.back().code.size() < max_field_code) append_utf8(fields_.back().code, c);
        } else if (c == note_reference) {
            if (auto note = footnote_at(position)) paragraph_ += writer_.note(notes_[*note]);
        } else if (c == picture_mark) {
            paragraph_ += picture({});
        } else if (c == paragraph_mark || c == cell_mark || c == section_mark) {
            end_paragraph(c, pages_.at(offset));
        } else if (c == 0x09 || c == line_break) {
            paragraph_ += ' ';
        } else if (c >= 0x20) {
            append_utf8(paragraph_, c);
        }
    }

    void finish() {
        write(paragraph_, std::nullopt);
        end_table();
    }

    bool too_many_cells = false;

private:
    static constexpr std::size_t max_field_code = 4096;
    struct Field {
        std::string code;
        std::optional<std::size_t> result;  // where its result begins in the paragraph, after the separator
    };

    // The footnote referenced at a position of the main text (an endnote's reference is not one).
    std::optional<std::size_t> footnote_at(std::size_t position) const {
        // The references' positions, in order, start the table of n + 1 positions and n flags.
        std::size_t count = std::min(notes_.size(), note_references_.size() >= 4 ? (note_references_.size() - 4) / 6 : 0);
        std::size_t low = 0, high = count;
        while (low < high) {
            std::size_t middle = (low + high) / 2;
            std::size_t at = u32le(note_references_, middle * 4);
            if (at == position) return middle;
            if (at < position) low = middle + 1;
            else high = middle;
        }
        return std::nullopt;
    }

    // A field's result stays as it is, or becomes a link when the field is one.
    void end_field() {
        if (fields_beyond_ > 0) {
            --fields_beyond_;
            return;
        }
        if (fields_.empty()) return;
        Field field = std::move(fields_.back());
        fields_.pop_back();
        if (!field.result || *field.result > paragraph_.size()) return;
        if (auto address = hyperlink_address(field.code))
            paragraph_.replace(*field.result, std::string::npos, link(std::string_view(paragraph_).substr(*field.result), *address));
    }

    static std::string_view list_data(const WordFile& file) {
        auto found = file.locate(FibPart::lists);
        return found ? file.table().substr(found->first) : std::string_view{};
    }
    static std::size_t list_table_size(const WordFile& file) {
        auto found = file.locate(FibPart::lists);
        return found ? found->second : 0;
    }

    // Without properties (a damaged or absent page) every mark ends a plain paragraph.
    void end_paragraph(std::uint32_t mark, const std::optional<ParagraphProperties>& properties) {
        if (properties && properties->in_table) {
            if (mark == cell_mark && properties->row_end) {
                for (std::size_t cell = 0; cell < properties->merged_above.size(); ++cell)
                    if (properties->merged_above[cell]) table_.merge_above(cell);
                row_open_ = false;
            } else if (mark == cell_mark) {
                if (!row_open_) table_.row();
                row_open_ = true;
                if (!table_.cell(cell_ + paragraph_)) too_many_cells = true;
                cell_.clear();
            } else {
                cell_ += paragraph_ + " ";
            }
        } else {
            end_table();
            write(paragraph_, properties);
        }
        paragraph_.clear();
        for (Field& field : fields_)
            if (field.result) field.result = 0;
    }

    void end_table() {
        if (!table_.flush(writer_)) too_many_cells = true;
        row_open_ = false;
        cell_.clear();
    }

    void write(std::string_view text, const std::optional<ParagraphProperties>& direct) {
        if (!direct) {
            writer_.paragraph(text);
            return;
        }
        ParagraphProperties properties = styles_.resolve(*direct);
        int outline = properties.outline_level.value_or(body_text_level);
        int list = properties.list.value_or(0);
        if (outline >= 0 && outline < body_text_level) {
            writer_.heading(outline + 1, text);
        } else if (properties.numbering_level == numbered_list || properties.numbering_level == bulleted_list) {
            // Without a description of its own the kind of list tells.
            bool bullet = properties.numbering_format ? *properties.numbering_format >= first_symbol_format : properties.numbering_level == bulleted_list;
            writer_.list_item(text, bullet ? ListKind::bullet : ListKind::numbered);
        } else if (list > 0 && list <= max_list) {
            int level = properties.list_level.value_or(0);
            auto mark = lists_.next(list, level);
            if (mark) writer_.list_item(text, mark->kind, level, mark->number);
            else writer_.paragraph(text);
        } else {
            writer_.paragraph(text);
        }
    }

    ParagraphPages pages_;
    WordStyles styles_;
    WordLists lists_;
    MarkdownWriter& writer_;
    std::string paragraph_;
    std::string cell_;
    std::vector<Field> fields_;
    std::size_t fields_beyond_ = 0;  // nested deeper than the bound: their ends are only counted
    std::vector<std::string> notes_;
    std::string_view note_references_;
    bool row_open_ = false;
    TableBuilder table_;
};

// Calls `visit(character, offset, position)` for the characters at positions [from, to) of the text, in
// order, while it answers true.
template <class Visit>
void each_character(const WordFile& file, const std::vector<TextPiece>& pieces, std::size_t from, std::size_t to, Visit visit) {
    std::size_t position = 0;
    for (const TextPiece& piece : pieces) {
        std::size_t end = std::min(position + piece.count, to);
        for (std::size_t at = std::max(position, from); at < end; ++at) {
            // The second byte of a double-byte character has none of its own.
            std::uint32_t c = file.character(piece, at - position);
            if (c != no_character && !visit(c, WordFile::offset(piece, at - position), at)) return;
        }
        position += piece.count;
        if (position >= to) return;
    }
}

// The text of each footnote, in order: the footnote story cut where the note texts begin,
// field instructions and the notes' own numbers left out.
std::vector<std::string> footnotes(const WordFile& file, const std::vector<TextPiece>& pieces, std::size_t story_start) {
    std::string_view starts = file.part(FibPart::footnote_texts);
    std::size_t bounds = starts.size() / 4;
    std::vector<std::string> notes;
    // n notes have n + 2 bounds: the last marks the story's closing paragraph.
    for (std::size_t i = 0; i + 2 < bounds; ++i) {
        std::size_t from = story_start + u32le(starts, i * 4), to = story_start + u32le(starts, (i + 1) * 4);
        std::string text;
        std::vector<bool> in_code;  // for each open field: still in its instruction
        each_character(file, pieces, from, to, [&](std::uint32_t c, std::uint32_t, std::size_t) {
            if (c == field_start && in_code.size() < limits::max_depth) in_code.push_back(true);
            else if (c == field_separator && !in_code.empty()) in_code.back() = false;
            else if (c == field_end && !in_code.empty()) in_code.pop_back();
            else if ((!in_code.empty() && in_code.back()) || c == note_reference) return true;
            else if (c == paragraph_mark || c == cell_mark || c == line_break || c == 0x09) text += ' ';
            else if (c >= 0x20) append_utf8(text, c);
            return text.size() <= limits::max_output;
        });
        notes.push_back(std::move(text));
    }
    return notes;
}

}  // namespace

namespace {

constexpr std::uint16_t word97_ident = 0xa5ec, word6_ident = 0xa5dc;
constexpr std::uint32_t first_word97_version = 106;
constexpr std::size_t language_at = 6, character_set_at = 0x14;
constexpr std::uint32_t macintosh_character_set = 256, macintosh_roman = 10000;

// The file of a Word 97 or later document (with its table stream), or of a Word 6.0 or 95 one
// (text in the code page of its character set, or of its language).
Result<WordFile> open_word_file(const CompoundFile& compound, std::string_view word, std::string& table, Collections& collections) {
    std::uint32_t ident = u16le(word, 0), version = u16le(word, 2), flags = u16le(word, 10);
    if (ident != word97_ident && ident != word6_ident) return malformed("doc: not a Word document");
    if (flags & 0x0100) return encrypted("doc: encrypted");
    if (version < first_word97_version) {
        if (word.size() < character_set_at + 2) return malformed("doc: short file information block");
        unsigned page = u16le(word, character_set_at) == macintosh_character_set ? macintosh_roman : code_page_of_language(u16le(word, language_at));
        return WordFile::open_word6(word, page, code_page_table(page, collections));
    }
    auto stream = compound.read(flags & 0x0200 ? "1Table" : "0Table");
    if (!stream) return stream.error();
    table = std::move(stream.value());
    return WordFile::open(word, table);
}

}  // namespace

Result<std::string> convert_doc(Bytes bytes, Collections& collections) {
    auto compound = CompoundFile::open(bytes);
    if (!compound) return compound.error();
    auto word = compound.value().read("WordDocument");
    if (!word) return word.error();
    if (word.value().size() < 12) return malformed("doc: not a Word document");
    std::string table;
    auto file = open_word_file(compound.value(), word.value(), table, collections);
    if (!file) return file.error();
    auto pieces = file.value().pieces();
    if (!pieces) return pieces.error();
    std::size_t total = 0;
    for (const TextPiece& piece : pieces.value()) total += piece.count;
    // The main text comes first; a file that does not tell its length is read whole.
    std::size_t main = file.value().length(Story::main);
    if (main == 0 || main > total) main = total;
    MarkdownWriter writer;
    WordBody body(file.value(), writer, main < total ? footnotes(file.value(), pieces.value(), main) : std::vector<std::string>{});
    std::size_t count = 0;
    each_character(file.value(), pieces.value(), 0, main, [&](std::uint32_t c, std::uint32_t offset, std::size_t position) {
        body.character(c, offset, position);
        return ++count % 4096 != 0 || !writer.over_limit();
    });
    body.finish();
    if (body.too_many_cells) return resource_limit("doc: too many table cells");
    return writer.finish();
}

}  // namespace pagemill
