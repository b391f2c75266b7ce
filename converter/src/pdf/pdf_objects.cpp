/*
 * Reads PDF syntax by recursive descent over a view of the text, with pos_ as the one cursor.
 * next() skips white space and comments and hands over to value(), which picks the kind of object
 * from its first character and calls itself for the contents of arrays and dictionaries. The
 * helpers for strings and names expect the opening character to be consumed already and leave pos_
 * just past what they read. Words that are no object come back as keywords, so the same parser
 * serves file structure and content streams.
 */
#include "pdf/pdf_objects.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "errors.h"
#include "bounds.h"

namespace pagemill::pdf {

bool is_pdf_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool is_pdf_delimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
           c == '%';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void Parser::skip_space() {
    while (pos_ < text_.size()) {
        if (is_pdf_space(text_[pos_])) {
            ++pos_;
        } else if (text_[pos_] == '%') {
            while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
        } else {
            break;
        }
    }
}

// Starts with depth 1 for the parenthesis value() has consumed; balanced inner pairs are kept as
// text, and the one that brings the depth to 0 is dropped. A string still open at the end of the
// text gives what was read so far.
std::string Parser::literal_string() {
    std::string out;
    int depth = 1;
    while (pos_ < text_.size()) {
        char c = text_[pos_++];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) break;
        } else if (c == '\\' && pos_ < text_.size()) {
            char e = text_[pos_++];
            switch (e) {
                case 'n': out += '\n'; continue;
                case 'r': out += '\r'; continue;
                case 't': out += '\t'; continue;
                case 'b': out += '\b'; continue;
                case 'f': out += '\f'; continue;
                case '\r':
                    // A backslash before a line end joins the two lines; CR LF counts as one line
                    // end, so its LF must be skipped too.
                    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
                    continue;
                case '\n': continue;
                default: break;
            }
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                // Up to two more octal digits follow the first, so \101 is 65, an "A", and \0534
                // is a "+" and then a "4". Values above 255 keep their low eight bits.
                for (int i = 0; i < 2 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++i)
                    value = value * 8 + (text_[pos_++] - '0');
                out += static_cast<char>(value & 0xff);
                continue;
            }
            // Another escaped character stands for itself, which is how \( and \) enter the string
            // without changing the depth.
            out += e;
            continue;
        }
        out += c;
    }
    return out;
}

std::string hex_bytes(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() / 2);
    int high = -1;
    for (char c : digits) {
        int digit = hex_digit(c);
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            out += static_cast<char>(high * 16 + digit);
            high = -1;
        }
    }
    if (high >= 0) out += static_cast<char>(high * 16);
    return out;
}

std::string Parser::hex_string() {
    // find() answers npos when no ">" follows, and min() turns that into the end of the text, so
    // an open string takes all that is left.
    std::size_t end = std::min(text_.find('>', pos_), text_.size());
    std::string out = hex_bytes(text_.substr(pos_, end - pos_));
    pos_ = end < text_.size() ? end + 1 : end;
    return out;
}

std::string Parser::name_text() {
    std::string out;
    while (pos_ < text_.size() && !is_pdf_space(text_[pos_]) && !is_pdf_delimiter(text_[pos_])) {
        char c = text_[pos_++];
        // "#" and two hexadecimal digits spell one byte, so A#42 reads as AB; a "#" without both
        // digits stays as it is.
        if (c == '#' && pos_ + 1 < text_.size() && hex_digit(text_[pos_]) >= 0 && hex_digit(text_[pos_ + 1]) >= 0) {
            out += static_cast<char>(hex_digit(text_[pos_]) * 16 + hex_digit(text_[pos_ + 1]));
            pos_ += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Result<Object>> Parser::next() {
    skip_space();
    if (pos_ >= text_.size()) return std::nullopt;
    return value(0);
}

Result<Object> Parser::value(std::size_t depth) {
    // Each nested array or dictionary adds one to the depth, which bounds the recursion on hostile
    // or broken input.
    if (depth > limits::max_depth) return resource_limit("pdf: objects nested too deep");
    skip_space();
    if (pos_ >= text_.size()) return malformed("pdf: object ends early");
    char c = text_[pos_];
    if (c == '/') {
        ++pos_;
        return Object{Name{name_text()}};
    }
    if (c == '(') {
        ++pos_;
        return Object{StringBytes{literal_string()}};
    }
    // Must come before the test for a single "<", which would take the dictionary for a
    // hexadecimal string.
    if (c == '<' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '<') {
        pos_ += 2;
        Dict dict;
        for (;;) {
            skip_space();
            if (pos_ >= text_.size()) return malformed("pdf: open dictionary");
            // Looked for before reading a key, since value() would hand back ">" as a keyword.
            if (text_.substr(pos_, 2) == ">>") {
                pos_ += 2;
                return Object{std::move(dict)};
            }
            auto key = value(depth + 1);
            if (!key) return key.error();
            auto item = value(depth + 1);
            if (!item) return item.error();
            // A pair whose key is not a name is read and dropped, which keeps the cursor in step;
            // a repeated key keeps its last value.
            if (const Name* name = key.value().name()) dict[name->text] = std::move(item.value());
        }
    }
    if (c == '<') {
        ++pos_;
        return Object{StringBytes{hex_string()}};
    }
    if (c == '[') {
        ++pos_;
        Array array;
        for (;;) {
            skip_space();
            if (pos_ >= text_.size()) return malformed("pdf: open array");
            if (text_[pos_] == ']') {
                ++pos_;
                return Object{std::move(array)};
            }
            auto item = value(depth + 1);
            if (!item) return item.error();
            if (array.size() >= (1u << 20)) return resource_limit("pdf: array too long");
            array.push_back(std::move(item.value()));
        }
    }
    // A stray closing character or brace is consumed as a keyword of its own, so the caller moves
    // on past it.
    if (c == ']' || c == '>' || c == ')' || c == '{' || c == '}') {
        ++pos_;
        return Object{Keyword{std::string(1, c)}};
    }
    std::size_t start = pos_;
    while (pos_ < text_.size() && !is_pdf_space(text_[pos_]) && !is_pdf_delimiter(text_[pos_])) ++pos_;
    std::string_view token = text_.substr(start, pos_ - start);
    char first = token[0];
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+' || first == '.') {
        double number = std::strtod(std::string(token).c_str(), nullptr);
        // "12 0 R" is a reference: look ahead for the generation and the R.
        std::size_t after = pos_;
        if (token.find('.') == std::string_view::npos && first != '-' && first != '+') {
            // A second parser looks ahead so that pos_ stays behind the number unless a whole
            // reference is found. The R must end its word: in "0 0 RG" the G after it leaves the
            // first 0 a plain number.
            Parser ahead(text_, pos_);
            ahead.skip_space();
            std::size_t gen_start = ahead.pos_;
            while (ahead.pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[ahead.pos_]))) ++ahead.pos_;
            if (ahead.pos_ > gen_start) {
                long generation = std::strtol(std::string(text_.substr(gen_start, ahead.pos_ - gen_start)).c_str(), nullptr, 10);
                ahead.skip_space();
                if (ahead.pos_ < text_.size() && text_[ahead.pos_] == 'R' &&
                    (ahead.pos_ + 1 == text_.size() || is_pdf_space(text_[ahead.pos_ + 1]) || is_pdf_delimiter(text_[ahead.pos_ + 1]))) {
                    pos_ = ahead.pos_ + 1;
                    return Object{Ref{static_cast<long>(number), generation}};
                }
            }
        }
        pos_ = after;
        return Object{number};
    }
    if (token == "true") return Object{true};
    if (token == "false") return Object{false};
    if (token == "null") return Object{};
    if (token.empty()) {
        ++pos_;
        return Object{Keyword{std::string(1, c)}};
    }
    return Object{Keyword{std::string(token)}};
}

}  // namespace pagemill::pdf
