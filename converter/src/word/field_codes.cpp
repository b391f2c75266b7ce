/*
 * Splits a field instruction into words and quoted texts to find a link's address, and reads the
 * digits a list mark starts with. The link search takes its tokens from a shrinking view, so each
 * call continues where the last one stopped.
 */
#include "word/field_codes.h"

#include <cctype>
#include <string_view>

namespace pagemill {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The next word or quoted text of an instruction; `rest` moves past it.
std::string_view next_token(std::string_view& rest) {
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) return {};
    // For `"a b" c` the closing quote is at 4: the token is the 3 characters between, and 5 are
    // removed. With no closing quote the token runs to the end.
    if (rest.front() == '"') {
        std::size_t end = rest.find('"', 1);
        std::string_view token = rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        return token;
    }
    std::size_t end = 0;
    while (end < rest.size() && !is_blank(rest[end])) ++end;
    std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    return token;
}

// Only `a` is uppercased, so `b` must be given in capitals.
bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

std::optional<std::string> hyperlink_address(std::string_view instruction) {
    std::string_view rest = instruction;
    if (!same_word(next_token(rest), "HYPERLINK")) return std::nullopt;
    while (!rest.empty()) {
        std::string_view token = next_token(rest);
        if (token.size() == 2 && token[0] == '\\') {
            // Switches with an argument: a place in the document, a tip, a target frame.
            if (token[1] == 'l' || token[1] == 'o' || token[1] == 't') next_token(rest);
            continue;
        }
        // Empty quotes give an empty token too; the search then goes on.
        if (!token.empty()) return std::string(token);
    }
    return std::nullopt;
}

std::optional<int> leading_number(std::string_view mark) {
    while (!mark.empty() && is_blank(mark.front())) mark.remove_prefix(1);
    int number = 0;
    std::size_t digits = 0;
    // Stopping at nine digits keeps the value within a 32-bit int; a longer run gives its first
    // nine.
    for (; digits < mark.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(mark[digits])); ++digits)
        number = number * 10 + (mark[digits] - '0');
    if (digits == 0) return std::nullopt;
    return number;
}

}  // namespace pagemill
