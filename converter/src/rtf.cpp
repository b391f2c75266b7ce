// Rich Text Format: paragraphs and tables of the body; font tables, pictures, field
// instructions and other destinations are left out.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "cp1252.h"
#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "table_builder.h"
#include "xml.h"

namespace pagemill {
namespace {

// A word in this list counts only as the first control of its group (see control()); the same word
// later in a group falls through and does nothing. The search compares whole words, so \header
// does not match \headerl.
constexpr std::array<std::string_view, 32> skipped_destinations{
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf",
    "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable", "rsidtbl", "generator",
    "themedata", "colorschememapping", "datastore", "latentstyles", "xmlnstbl", "object", "objdata",
    "fldinst", "revtbl", "bkmkstart", "bkmkend", "filetbl", "mmathPr", "private", "xe"};

// Copied for each '{' and dropped at its '}', so a nested group inherits skip and unicode_skip,
// and its own changes end with it.
struct GroupState {
    bool skip = false;
    int unicode_skip = 1;
};

class RtfReader {
public:
    RtfReader(std::string_view text, MarkdownWriter& writer) : text_(text), writer_(writer) {}

    // Walks the text one character at a time; control words go to control(), which moves pos_ past
    // them. The stack keeps its base entry throughout, so stack.back() is valid even with surplus
    // closing braces.
    std::optional<Error> run() {
        std::vector<GroupState> stack{GroupState{}};
        int pending_skip = 0;  // fallback characters still to drop after a \u
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '{') {
                if (stack.size() > limits::max_depth) return resource_limit("rtf: groups nested too deep");
                stack.push_back(stack.back());
                group_start_ = true;
                continue;
            }
            if (c == '}') {
                if (stack.size() > 1) stack.pop_back();
                group_start_ = false;
                continue;
            }
            GroupState& state = stack.back();
            if (c == '\\') {
                control(state, pending_skip);
                continue;
            }
            group_start_ = false;
            // Line breaks in the source are layout, since paragraphs end at \par; they are not
            // counted as fallback characters either.
            if (c == '\r' || c == '\n') continue;
            if (pending_skip > 0) {
                --pending_skip;
                continue;
            }
            if (!state.skip) line_ += c;
        }
        end_paragraph();
        // end_paragraph() writes nothing while in_table_ is set, so a document that ends inside a
        // table needs this flush for its rows.
        flush_table();
        return std::nullopt;
    }

private:
    void control(GroupState& state, int& pending_skip) {
        if (pos_ >= text_.size()) return;
        char c = text_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            bool was_start = group_start_;
            group_start_ = false;
            if (c == '*' && was_start) {
                state.skip = true;
            } else if (c == '\'') {
                // An escaped byte needs two hex digits: \'e9 gives 0xE9, appended as the UTF-8 of
                // é. If fewer than two characters remain, nothing is decoded.
                if (pos_ + 2 > text_.size()) return;
                unsigned value = 0;
                std::from_chars(text_.data() + pos_, text_.data() + pos_ + 2, value, 16);
                pos_ += 2;
                if (pending_skip > 0) {
                    --pending_skip;
                } else if (!state.skip) {
                    append_utf8(line_, cp1252_to_unicode(static_cast<std::uint8_t>(value)));
                }
            } else if (c == '~') {
                if (!state.skip) line_ += ' ';
            } else if (c == '\\' || c == '{' || c == '}') {
                if (!state.skip) line_ += c;
            }
            return;
        }
        std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        std::string_view word = text_.substr(start, pos_ - start);
        int parameter = 0;
        bool has_parameter = false;
        std::size_t number_start = pos_;
        if (pos_ < text_.size() && (text_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(text_[pos_])))) {
            ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            std::from_chars(text_.data() + number_start, text_.data() + pos_, parameter);
            has_parameter = true;
        }
        // One space after a control word is its delimiter, not text: "\b word" adds "word", and a
        // second space would be kept.
        if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        bool was_start = group_start_;
        group_start_ = false;
        if (was_start && std::find(skipped_destinations.begin(), skipped_destinations.end(), word) != skipped_destinations.end()) {
            // state is the top of the stack, so the skip lasts until this group closes, and nested
            // groups copy it.
            state.skip = true;
            return;
        }
        if (state.skip) return;
        if (word == "par" || word == "line" || word == "sect" || word == "page") {
            end_paragraph();
        } else if (word == "tab") {
            line_ += ' ';
        } else if (word == "intbl") {
            in_table_ = true;
        } else if (word == "pard") {
            in_table_ = false;
        } else if (word == "cell") {
            // The row starts at its first \cell, so a \row with no cells before it adds none.
            if (!row_open_) table_.row();
            row_open_ = true;
            if (!table_.cell(line_)) too_many_cells = true;
            line_.clear();
        } else if (word == "row") {
            row_open_ = false;
            // Text between the last \cell and \row belongs to no cell and is dropped.
            line_.clear();
        } else if (word == "uc" && has_parameter) {
            state.unicode_skip = std::max(0, parameter);
        } else if (word == "u" && has_parameter) {
            append_utf8(line_, static_cast<std::uint32_t>(parameter < 0 ? parameter + 65536 : parameter));
            pending_skip = state.unicode_skip;
        } else if (word == "emdash") {
            line_ += "\u2014";
        } else if (word == "endash") {
            line_ += "\u2013";
        } else if (word == "bullet") {
            line_ += "\u2022";
        } else if (word == "lquote" || word == "rquote") {
            line_ += word == "lquote" ? "\u2018" : "\u2019";
        } else if (word == "ldblquote" || word == "rdblquote") {
            line_ += word == "ldblquote" ? "\u201c" : "\u201d";
        }
    }

    // Inside a table a paragraph break only adds a space, so a cell of several paragraphs stays on
    // one line. Outside, the held rows go out before the paragraph to keep document order.
    void end_paragraph() {
        if (in_table_) {
            line_ += ' ';
            return;
        }
        flush_table();
        writer_.paragraph(line_);
        line_.clear();
    }

    void flush_table() { table_.flush(writer_); }

    std::string_view text_;
    MarkdownWriter& writer_;
    std::size_t pos_ = 0;
    std::string line_;
    bool group_start_ = false;
    bool in_table_ = false;
    bool row_open_ = false;
    TableBuilder table_;

public:
    bool too_many_cells = false;
};

}  // namespace

Result<std::string> convert_rtf(std::string_view text) {
    if (!text.starts_with("{\\rtf")) return malformed("rtf: no {\\rtf header");
    MarkdownWriter writer;
    RtfReader reader(text, writer);
    if (auto failed = reader.run()) return *failed;
    if (reader.too_many_cells) return resource_limit("rtf: too many table cells");
    return writer.finish();
}

}  // namespace pagemill
