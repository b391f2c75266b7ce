/*
 * Builds Markdown in one string, escaping text so that it shows as written. Outside code blocks,
 * text has its white space collapsed, then is escaped, then goes through `block`, which sets a
 * blank line between blocks and closes the open list. `list_item` appends by itself, since it must
 * keep the stack of open levels that `block` clears. Notes gather in a second string that `finish`
 * puts after the body. Both strings count towards the output limit; past it new blocks and items
 * are dropped and `finish` gives an error.
 */
#include "text/markdown.h"

#include <algorithm>
#include <cctype>

#include "errors.h"
#include "bounds.h"

namespace pagemill {
namespace {

// A fixed set, independent of the locale; the bytes of multi-byte UTF-8 characters are never in
// it.
bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The characters below U+0020 that are not white space: no Markdown the writer gives carries them.
bool is_control(unsigned char c) { return c < 0x20 && !is_space(c); }

// "mailto:x" has a scheme; "page.html" and "a/b:c" have none, the slash not being allowed before
// the colon.
bool has_scheme(std::string_view address) {
    std::size_t colon = address.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    if (!std::isalpha(static_cast<unsigned char>(address[0]))) return false;
    return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Brackets escaped, so that the text cannot close the link or the placeholder early.
std::string bracketed(std::string_view text) {
    std::string out;
    for (char c : collapse_space(text)) {
        // The backslash is escaped as well, or one at the end of the text would cancel the closing
        // bracket.
        if (c == '[' || c == ']' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A line of only `c` repeated, spaces between allowed: three "*" or "_" or more make a rule;
// any "-" or "=" underline the line above as a heading (and three "-" alone are a rule).
bool is_rule(std::string_view line, char c) {
    std::size_t count = 0;
    for (char k : line) {
        if (k == c) ++count;
        else if (k != ' ') return false;
    }
    return count >= (c == '=' || c == '-' ? 1 : 3);
}

// A table's delimiter row, such as "--- | :---:".
bool is_delimiter_row(std::string_view line) {
    // Both characters are required: "---" without a bar is left to `is_rule`.
    return line.find('-') != std::string_view::npos && line.find('|') != std::string_view::npos &&
           line.find_first_not_of("|-: ") == std::string_view::npos;
}

// Where a backslash keeps the start of a line (one line, without leading space) from being read
// as a heading, a quote, a list item, a code fence, a rule, a table's delimiter row or a link
// definition; npos when it reads as text.
std::size_t structure_at_start(std::string_view line) {
    if (line.empty()) return std::string_view::npos;
    // The end of the line counts as a space, since "-" or "#" alone is already an empty item or
    // heading.
    auto followed_by_space = [&](std::size_t at) { return at >= line.size() || line[at] == ' '; };
    char first = line[0];
    if (first == '#') {
        std::size_t run = line.find_first_not_of('#');
        if (run == std::string_view::npos) run = line.size();
        if (run <= 6 && followed_by_space(run)) return 0;
    }
    if (first == '>') return 0;
    if ((first == '-' || first == '+' || first == '*') && followed_by_space(1)) return 0;
    if (is_rule(line, '-') || is_rule(line, '*') || is_rule(line, '_') || is_rule(line, '=')) return 0;
    if (line.starts_with("```") || line.starts_with("~~~")) return 0;
    if (is_delimiter_row(line)) return 0;
    if (first == '[') {
        for (std::size_t i = 1; i < line.size(); ++i) {
            // An escaped character cannot end the label. "[a]: b" is a definition and gets a
            // backslash; "[a](b)" is left alone, so a link already in the text still works.
            if (line[i] == '\\') ++i;
            else if (line[i] == ']') return i + 1 < line.size() && line[i + 1] == ':' ? 0 : std::string_view::npos;
        }
    }
    std::size_t digits = 0;
    while (digits < line.size() && digits < 10 && is_digit(line[digits])) ++digits;
    // The backslash goes before the mark, not the digits: "12. x" gives 2 and becomes "12\. x".
    // Counting up to ten digits tells a number too long for a list from one of nine.
    if (digits > 0 && digits <= 9 && digits < line.size() && (line[digits] == '.' || line[digits] == ')') &&
        followed_by_space(digits + 1))
        return digits;
    return std::string_view::npos;
}

// A "<" that would open an HTML tag, a comment or an automatic link, escaped.
std::string escape_inline(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char next = i + 1 < text.size() ? text[i + 1] : ' ';
        // "a < b" stays as it is, while "<b" becomes "\<b".
        if (text[i] == '<' && (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' || next == '?'))
            out.push_back('\\');
        out.push_back(text[i]);
    }
    return out;
}

// One line of text as Markdown that shows it as it is.
std::string escape_line(std::string_view line) {
    std::string out = escape_inline(line);
    // The place is sought in the escaped text, because that is the string the backslash goes into.
    if (std::size_t at = structure_at_start(out); at != std::string::npos) out.insert(at, 1, '\\');
    return out;
}

}  // namespace

std::string link(std::string_view text, std::string_view address) {
    std::string target;
    // These characters could end the target early, so they are percent-encoded.
    for (char c : collapse_space(address)) {
        if (c == ' ') target += "%20";
        else if (c == '(') target += "%28";
        else if (c == ')') target += "%29";
        else if (c == '<') target += "%3C";
        else if (c == '>') target += "%3E";
        else target.push_back(c);
    }
    // An address without a scheme gives no link, just the text.
    if (!has_scheme(target)) return std::string(text);
    std::string shown = bracketed(text);
    return "[" + (shown.empty() ? bracketed(target) : shown) + "](" + target + ")";
}

std::string picture(std::string_view description) {
    std::string shown = bracketed(description);
    return shown.empty() ? "[图片]" : "[图片：" + shown + "]";
}

std::string collapse_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending = false;
    for (unsigned char c : text) {
        if (is_space(c)) {
            // The space is written only when another character follows, so none is left at either
            // end: " a \t b " gives "a b".
            pending = !out.empty();
            continue;
        }
        if (is_control(c)) continue;
        if (pending) out.push_back(' ');
        pending = false;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string table_cell(std::string_view text) {
    std::string cell;
    for (char c : escape_inline(collapse_space(text))) {
        // A bare bar would end the cell and shift the rest of the row.
        if (c == '|') cell += "\\|";
        else cell.push_back(c);
    }
    return cell;
}

void MarkdownWriter::block(std::string_view text) {
    // Checked before appending, so one block may carry the output past the limit; that is what
    // makes `finish` fail.
    if (over_limit()) return;
    if (!out_.empty()) out_ += "\n\n";
    out_ += text;
    levels_.clear();
}

void MarkdownWriter::heading(int level, std::string_view text) {
    std::string line = escape_inline(collapse_space(text));
    if (line.empty()) return;
    // A run of "#" at the end (after a space, or alone) would close the heading and be dropped.
    std::size_t run = line.find_last_not_of('#') + 1;
    // "C #" becomes "C \#" and "C#" stays. For a line of "#" alone, `npos + 1` wraps to 0 and the
    // backslash goes in front.
    if (run < line.size() && (run == 0 || line[run - 1] == ' ')) line.insert(run, 1, '\\');
    block(std::string(static_cast<std::size_t>(std::clamp(level, 1, 6)), '#') + " " + line);
}

void MarkdownWriter::paragraph(std::string_view text) {
    std::string line = escape_line(collapse_space(text));
    if (!line.empty()) block(line);
}

void MarkdownWriter::list_item(std::string_view text, ListKind kind, int level, int number) {
    std::string line = escape_line(collapse_space(text));
    if (line.empty() || over_limit()) return;
    // An empty `levels_` means no list is open: the item then needs a blank line before it,
    // otherwise a single newline.
    if (!out_.empty()) out_ += levels_.empty() ? "\n\n" : "\n";
    // An item goes at most one level below the open ones: level 3 after a single open level is
    // placed at 1. Deeper levels are then closed, so their counts start afresh.
    std::size_t at = std::min(static_cast<std::size_t>(std::max(level, 0)), levels_.size());
    levels_.resize(std::min(levels_.size(), at + 1));
    // A nested item must line up with its parent's text: under "10. " it is indented by four.
    std::size_t indent = at == 0 ? 0 : levels_[at - 1].content;
    if (at == levels_.size()) levels_.push_back({0, kind, 0});
    OpenLevel& open = levels_[at];
    if (open.kind != kind) open = {0, kind, 0};
    // A positive `number` sets the count, and later items go on from it: 5, then 6.
    open.count = number > 0 ? number : open.count + 1;
    std::string mark = kind == ListKind::numbered ? std::to_string(open.count) + ". " : "- ";
    open.content = indent + mark.size();
    out_.append(indent, ' ');
    out_ += mark + line;
}

std::string MarkdownWriter::note(std::string_view text) {
    std::string marker = "[^" + std::to_string(++note_count_) + "]";
    // The marker is counted even when its text is no longer kept; by then the notes alone are over
    // the limit and `finish` fails.
    if (notes_.size() <= limits::max_output) notes_ += (notes_.empty() ? "" : "\n") + marker + ": " + escape_inline(collapse_space(text));
    return marker;
}

void MarkdownWriter::lines(std::string_view text) {
    std::string kept;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        // Each piece starts a line of Markdown, so each is escaped by itself; blank ones are
        // dropped, as they would split the block.
        std::string line = escape_line(collapse_space(text.substr(start, end - start)));
        if (!line.empty()) kept += (kept.empty() ? "" : "\n") + line;
        start = end + 1;
    }
    if (!kept.empty()) block(kept);
}

void MarkdownWriter::code_block(std::string_view text) {
    std::string kept;
    std::size_t longest_run = 0, run = 0;
    for (char c : text) {
        if (c == '\r' || c == '\f' || c == '\v' || is_control(static_cast<unsigned char>(c))) continue;
        run = c == '`' ? run + 1 : 0;
        longest_run = std::max(longest_run, run);
        kept.push_back(c);
    }
    std::size_t first = kept.find_first_not_of(" \t\n");
    if (first == std::string::npos) return;
    // Blank lines before and after go; the first line keeps its indent.
    std::size_t line_start = kept.rfind('\n', first);
    kept.erase(0, line_start == std::string::npos ? 0 : line_start + 1);
    kept.erase(kept.find_last_not_of(" \t\n") + 1);
    // Longer than the longest run of backticks inside, which therefore cannot close it: a run of
    // four gives a fence of five.
    std::string fence(std::max<std::size_t>(3, longest_run + 1), '`');
    block(fence + "\n" + kept + "\n" + fence);
}

void MarkdownWriter::table(const std::vector<Row>& rows) {
    std::size_t width = 0;
    // The width is that of the last column with text in some row; empty columns to the right are
    // cut.
    for (const auto& row : rows)
        for (std::size_t c = row.size(); c > width; --c)
            if (!collapse_space(row[c - 1]).empty()) {
                width = c;
                break;
            }
    if (width == 0) return;
    std::string text;
    auto line = [&](const Row& row) {
        text += "|";
        for (std::size_t c = 0; c < width; ++c) text += " " + (c < row.size() ? table_cell(row[c]) : "") + " |";
        text += "\n";
    };
    bool header = true;
    for (const auto& row : rows) {
        // Blank rows are dropped, except the first: a Markdown table needs a header row, even an
        // empty one.
        if (!header && std::all_of(row.begin(), row.end(), [](const std::string& s) { return collapse_space(s).empty(); }))
            continue;
        line(row);
        if (header) {
            text += "|";
            for (std::size_t c = 0; c < width; ++c) text += " --- |";
            text += "\n";
            header = false;
        }
        // Stops a huge table from growing further; what is built already exceeds the limit.
        if (text.size() > limits::max_output) break;
    }
    text.pop_back();
    block(text);
}

bool MarkdownWriter::over_limit() const { return out_.size() + notes_.size() > limits::max_output; }

Result<std::string> MarkdownWriter::finish() {
    if (over_limit()) return resource_limit("markdown: output over the limit");
    if (!notes_.empty()) out_ += (out_.empty() ? "" : "\n\n") + notes_;
    // Moves the output out, so this must be the writer's last call.
    return std::move(out_);
}

}  // namespace pagemill
