// Rich Text Format: paragraphs, headings, nested and numbered list items, tables, links,
// pictures and footnotes of the body; other destinations are left out. Bytes written as \'xx are
// read in the code page of their font's character set, else the document's \ansicpg.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <utility>

#include "text/code_page.h"
#include "errors.h"
#include "word/field_codes.h"
#include "formats.h"
#include "text/list_numbers.h"
#include "bounds.h"
#include "word/rtf_tables.h"
#include "text/table_builder.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

constexpr std::array<std::string_view, 28> skipped_destinations{
    "colortbl", "info", "nonshppict", "header", "headerl", "headerr", "headerf", "footer", "footerl",
    "footerr", "footerf", "rsidtbl", "generator", "themedata", "colorschememapping", "datastore", "latentstyles",
    "xmlnstbl", "object", "objdata", "fldinst", "revtbl", "bkmkstart", "bkmkend", "filetbl", "mmathPr", "private",
    "xe"};

// Where a group's text and control words go.
enum class Destination {
    body, skipped, stylesheet, list_table, list_overrides, list_text, note, field_instruction, picture, property_name,
    property_value, font_table
};

// The Windows code page of a font's character set (\fcharset); none for ANSI, the default and
// symbols, whose bytes are read in the document's page.
std::optional<unsigned> charset_code_page(int charset) {
    constexpr std::array<std::pair<int, unsigned>, 15> pages{{
        {77, 10000}, {128, 932}, {129, 949}, {134, 936}, {136, 950}, {161, 1253}, {162, 1254}, {163, 1258},
        {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {0, 0},
    }};
    for (auto [set, page] : pages)
        if (set == charset && page != 0) return page;
    return std::nullopt;
}

struct GroupState {
    Destination destination = Destination::body;
    int unicode_skip = 1;
    std::optional<int> font;  // \f: the font its text is in; the document's default font when none
    bool entry = false;  // the group is one entry of the stylesheet, list table or override table
    bool opened = false;  // the group opened its destination: a note, field, picture or property
    Destination outer = Destination::body;  // the destination of the group it is in
};

constexpr int body_text_level = 9;

class RtfReader {
public:
    RtfReader(std::string_view text, MarkdownWriter& writer, OutsideTables& collections)
        : text_(text), writer_(writer), collections_(collections) {}

    std::optional<Error> run() {
        std::vector<GroupState> stack{GroupState{}};
        int pending_skip = 0;  // fallback characters still to drop after a \u
        while (pos_ < text_.size()) {
            if (!pending_bytes_.empty() && !bytes_go_on()) add_pending_bytes(stack.back());
            char c = text_[pos_++];
            if (c == '{') {
                if (stack.size() > limits::max_depth) return resource_limit("rtf: groups nested too deep");
                GroupState inner = stack.back();
                inner.entry = inner.destination == Destination::stylesheet && !stack.back().entry;
                inner.opened = false;
                inner.outer = stack.back().destination;
                stack.push_back(inner);
                group_start_ = true;
                ignorable_ = false;
                continue;
            }
            if (c == '}') {
                if (stack.size() > 1) {
                    end_group(stack.back());
                    stack.pop_back();
                }
                group_start_ = false;
                ignorable_ = false;
                continue;
            }
            GroupState& state = stack.back();
            if (c == '\\') {
                control(state, pending_skip);
                continue;
            }
            group_start_ = false;
            if (c == '\r' || c == '\n') continue;
            ignorable_ = false;
            if (pending_skip > 0) {
                --pending_skip;
                continue;
            }
            add_text(state, std::string_view(&c, 1));
        }
        if (!pending_bytes_.empty()) add_pending_bytes(stack.back());
        end_paragraph();
        flush_table();
        return std::nullopt;
    }

private:
    // The text a destination collects; none for those whose text is dropped.
    std::string* text_of(Destination destination) {
        switch (destination) {
            case Destination::body: return &line_;
            case Destination::list_text: return &list_text_;
            case Destination::note: return &note_;
            case Destination::field_instruction: return fields_.empty() ? nullptr : &fields_.back().instruction;
            case Destination::property_name: return &property_name_;
            case Destination::property_value: return &property_value_;
            default: return nullptr;
        }
    }

    void add_text(const GroupState& state, std::string_view text) {
        if (std::string* out = text_of(state.destination)) *out += text;
        else if (state.destination == Destination::stylesheet) tables_.style_text(text);
    }

    // Whether the run of \'xx goes on: a line break between two of them is not text.
    bool bytes_go_on() const {
        std::size_t next = text_.find_first_not_of("\r\n", pos_);
        return next != std::string_view::npos && text_.substr(next).starts_with("\\'");
    }

    // The bytes of a run of \'xx, in their font's code page: a double-byte character takes two.
    void add_pending_bytes(const GroupState& state) {
        unsigned page = document_page_;
        if (auto found = font_pages_.find(state.font.value_or(default_font_)); found != font_pages_.end()) page = found->second;
        std::string text;
        append_code_page(text, pending_bytes_, page, code_page_table(page, collections_));
        pending_bytes_.clear();
        add_text(state, text);
    }

    void end_group(const GroupState& state) {
        if (state.opened) return end_destination(state);
        if (!state.entry) return;
        if (state.destination == Destination::stylesheet) tables_.end_style();
        else if (state.destination == Destination::list_table) tables_.end_list();
        else if (state.destination == Destination::list_overrides) tables_.end_override();
    }

    void end_destination(const GroupState& state) {
        switch (state.destination) {
            case Destination::note:
                line_ += writer_.note(note_);
                note_.clear();
                in_note_ = false;
                break;
            case Destination::body:  // a field's group
                if (!fields_.empty()) {
                    Field field = std::move(fields_.back());
                    fields_.pop_back();
                    auto address = hyperlink_address(field.instruction);
                    if (address && field.start <= line_.size())
                        line_.replace(field.start, std::string::npos, link(std::string_view(line_).substr(field.start), *address));
                }
                break;
            case Destination::picture:
                if (std::string* out = text_of(state.outer))
                    *out += picture(!picture_description_.empty() ? picture_description_ : picture_name_);
                break;
            case Destination::property_value:
                if (property_name_ == "wzDescription") picture_description_ = property_value_;
                else if (property_name_ == "wzName") picture_name_ = property_value_;
                break;
            default: break;
        }
    }

    void control(GroupState& state, int& pending_skip) {
        if (pos_ >= text_.size()) return;
        char c = text_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            bool was_start = group_start_;
            group_start_ = false;
            if (c == '*' && was_start) {
                // An optional destination: skipped unless its word names one that is read.
                state.destination = Destination::skipped;
                ignorable_ = true;
            } else if (c == '\'') {
                if (pos_ + 2 > text_.size()) return;
                unsigned value = 0;
                std::from_chars(text_.data() + pos_, text_.data() + pos_ + 2, value, 16);
                pos_ += 2;
                if (pending_skip > 0) --pending_skip;
                else pending_bytes_ += static_cast<char>(value);
            } else if (c == '~') {
                add_text(state, " ");
            } else if (c == '\\' || c == '{' || c == '}') {
                add_text(state, std::string_view(&c, 1));
            }
            return;
        }
        std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        std::string_view word = text_.substr(start, pos_ - start);
        std::optional<int> parameter;
        std::size_t number_start = pos_;
        if (pos_ < text_.size() && (text_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(text_[pos_])))) {
            ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            int value = 0;
            std::from_chars(text_.data() + number_start, text_.data() + pos_, value);
            parameter = value;
        }
        if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        bool at_start = std::exchange(group_start_, false);
        bool after_star = std::exchange(ignorable_, false);
        bool was_start = at_start || after_star;
        if (was_start && destination(state, word)) return;
        if (word == "f" && parameter && state.destination != Destination::font_table) state.font = *parameter;
        switch (state.destination) {
            case Destination::body: body_control(state, word, parameter, pending_skip); break;
            case Destination::stylesheet: tables_.style_word(word, parameter); break;
            case Destination::list_table:
                if (word == "list") state.entry = true;
                tables_.list_word(word, parameter);
                break;
            case Destination::list_overrides:
                if (word == "listoverride") state.entry = true;
                tables_.override_word(word, parameter);
                break;
            case Destination::font_table: font_table_word(word, parameter); break;
            case Destination::skipped: break;
            default: other_control(state, word, parameter, pending_skip); break;
        }
    }

    // A word at the start of a group that names a destination; false for other words.
    bool destination(GroupState& state, std::string_view word) {
        if (opens(state, word)) {
            state.opened = true;
            return true;
        }
        if (word == "stylesheet") state.destination = Destination::stylesheet;
        else if (word == "listtable") state.destination = Destination::list_table;
        else if (word == "listoverridetable") state.destination = Destination::list_overrides;
        else if (word == "listtext") state.destination = Destination::list_text;
        else if (word == "fonttbl") state.destination = Destination::font_table;
        else if (word == "shppict") state.destination = Destination::body;
        else if (word == "picprop" && state.outer == Destination::picture) state.destination = Destination::picture;
        else if (std::find(skipped_destinations.begin(), skipped_destinations.end(), word) != skipped_destinations.end())
            state.destination = Destination::skipped;
        else return false;
        return true;
    }

    // A destination a group of the body opens and whose end does something: a footnote, a
    // field (a link when its instruction says so), a picture and the properties naming it.
    bool opens(GroupState& state, std::string_view word) {
        bool in_body = state.destination == Destination::body || (state.destination == Destination::skipped && state.outer == Destination::body);
        if (word == "footnote" && in_body && !in_note_) {
            state.destination = Destination::note;
            in_note_ = true;
        } else if (word == "field" && state.destination == Destination::body && fields_.size() < limits::max_depth) {
            fields_.push_back({line_.size(), {}});
        } else if (word == "fldinst" && !fields_.empty()) {
            state.destination = Destination::field_instruction;
        } else if (word == "pict" && (in_body || state.destination == Destination::note)) {
            state.destination = Destination::picture;
            picture_description_.clear();
            picture_name_.clear();
        } else if (word == "sn" && state.destination == Destination::picture) {
            state.destination = Destination::property_name;
            property_name_.clear();
        } else if (word == "sv" && state.destination == Destination::picture) {
            state.destination = Destination::property_value;
            property_value_.clear();
        } else {
            return false;
        }
        return true;
    }

    // Words that add text, in the body and in a note alike.
    bool text_control(GroupState& state, std::string_view word, std::optional<int> parameter, int& pending_skip, std::string& out) {
        if (word == "tab") out += ' ';
        else if (word == "uc" && parameter) state.unicode_skip = std::max(0, *parameter);
        else if (word == "u" && parameter) {
            append_utf8(out, static_cast<std::uint32_t>(*parameter < 0 ? *parameter + 65536 : *parameter));
            pending_skip = state.unicode_skip;
        } else if (word == "emdash") out += "\u2014";
        else if (word == "endash") out += "\u2013";
        else if (word == "bullet") out += "\u2022";
        else if (word == "lquote" || word == "rquote") out += word == "lquote" ? "\u2018" : "\u2019";
        else if (word == "ldblquote" || word == "rdblquote") out += word == "ldblquote" ? "\u201c" : "\u201d";
        else return false;
        return true;
    }

    // A font's number and the code page of its character set.
    void font_table_word(std::string_view word, std::optional<int> parameter) {
        if (!parameter) return;
        if (word == "f") font_entry_ = *parameter;
        else if (!font_entry_) return;
        else if (word == "cpg" && *parameter > 0) font_pages_[*font_entry_] = static_cast<unsigned>(*parameter);
        else if (word == "fcharset")
            if (auto page = charset_code_page(*parameter)) font_pages_[*font_entry_] = *page;
    }

    void body_control(GroupState& state, std::string_view word, std::optional<int> parameter, int& pending_skip) {
        if (text_control(state, word, parameter, pending_skip, line_)) return;
        if (word == "ansicpg" && parameter && *parameter > 0) {
            document_page_ = static_cast<unsigned>(*parameter);
        } else if (word == "deff" && parameter) {
            default_font_ = *parameter;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            end_paragraph();
        } else if (word == "intbl") {
            in_table_ = true;
        } else if (word == "pard") {
            in_table_ = false;
            style_ = 0;
            outline_level_.reset();
            list_ = 0;
            list_level_ = 0;
        } else if (word == "s") {
            style_ = parameter.value_or(0);
        } else if (word == "outlinelevel") {
            outline_level_ = parameter;
        } else if (word == "ls") {
            list_ = parameter.value_or(0);
        } else if (word == "ilvl") {
            list_level_ = parameter.value_or(0);
        } else if (word == "trowd") {
            merged_cells_.clear();
            merge_next_ = false;
        } else if (word == "clvmrg") {
            merge_next_ = true;
        } else if (word == "cellx") {
            if (merged_cells_.size() < TableBuilder::max_columns) merged_cells_.push_back(std::exchange(merge_next_, false));
        } else if (word == "cell") {
            if (!row_open_) {
                table_.row();
                row_cells_ = 0;
            }
            row_open_ = true;
            if (!table_.cell(line_)) too_many_cells = true;
            // A cell defined as continuing the one above shows its text.
            if (row_cells_ < merged_cells_.size() && merged_cells_[row_cells_]) table_.merge_above();
            ++row_cells_;
            line_.clear();
        } else if (word == "row") {
            row_open_ = false;
            line_.clear();
        }
    }

    // The words of the destinations that collect text besides the body.
    void other_control(GroupState& state, std::string_view word, std::optional<int> parameter, int& pending_skip) {
        std::string* out = text_of(state.destination);
        if (!out || text_control(state, word, parameter, pending_skip, *out)) return;
        if (state.destination == Destination::note && (word == "par" || word == "line")) *out += ' ';
    }

    void end_paragraph() {
        if (in_table_) {
            line_ += ' ';
            return;
        }
        flush_table();
        int level = outline_level_ ? *outline_level_ + 1 : tables_.heading_level(style_);
        if (level > 0 && level <= body_text_level) {
            writer_.heading(level, line_);
        } else if (auto shown = list_ > 0 ? tables_.list_level(list_, list_level_) : std::nullopt) {
            // The number the paragraph's own mark shows, else the count of its level.
            ListNumbers& numbers = list_numbers_[list_];
            if (auto written = leading_number(list_text_)) numbers.restart(list_level_, *written);
            int number = numbers.next(list_level_, shown->start);
            writer_.list_item(line_, shown->kind, list_level_, shown->kind == ListKind::numbered ? number : 0);
        } else {
            writer_.paragraph(line_);
        }
        line_.clear();
        list_text_.clear();
    }

    void flush_table() {
        if (!table_.flush(writer_)) too_many_cells = true;
    }

    std::string_view text_;
    MarkdownWriter& writer_;
    OutsideTables& collections_;
    std::size_t pos_ = 0;
    std::string pending_bytes_;           // a run of \'xx not yet read
    unsigned document_page_ = 1252;       // \ansicpg
    int default_font_ = 0;                // \deff
    std::map<int, unsigned> font_pages_;  // by font number, of the fonts whose character set names a page
    std::optional<int> font_entry_;       // the font table's entry being read
    std::string line_;
    bool group_start_ = false;
    bool ignorable_ = false;  // after \* at a group's start
    bool in_table_ = false;
    bool row_open_ = false;
    std::size_t row_cells_ = 0;        // of the open row
    std::vector<bool> merged_cells_;   // of the row's definition: whether each cell continues the one above
    bool merge_next_ = false;          // the cell being defined continues the one above
    int style_ = 0;
    std::optional<int> outline_level_;
    int list_ = 0;
    int list_level_ = 0;
    std::map<int, ListNumbers> list_numbers_;  // by list (ls)
    std::string list_text_;  // the mark as written, for readers that do not number lists
    std::string note_;
    bool in_note_ = false;
    struct Field {
        std::size_t start;  // where its result begins in the paragraph
        std::string instruction;
    };
    std::vector<Field> fields_;
    std::string picture_description_;
    std::string picture_name_;
    std::string property_name_;
    std::string property_value_;
    TableBuilder table_;
    RtfTables tables_;

public:
    bool too_many_cells = false;
};

}  // namespace

Result<std::string> convert_rtf(std::string_view text, OutsideTables& collections) {
    if (!text.starts_with("{\\rtf")) return malformed("rtf: no {\\rtf header");
    MarkdownWriter writer;
    RtfReader reader(text, writer, collections);
    if (auto failed = reader.run()) return *failed;
    if (reader.too_many_cells) return resource_limit("rtf: too many table cells");
    return writer.finish();
}

}  // namespace pagemill
