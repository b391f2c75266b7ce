/*
 * Compiles glob text into tokens and matches labels or addresses against them byte by byte. Each
 * token is either a run of any length or a set of accepted bytes, so literals, "?" and bracket
 * classes all share one test while matching. Since "?" takes one byte, a two-byte UTF-8 character
 * needs two of them.
 */
#include <cstddef>

#include "webshell/acl.h"

namespace webshell {
namespace {

std::size_t byte(char c) { return static_cast<unsigned char>(c); }

// Reads the class whose members start at `pos`; leaves `pos` after its "]".
Result<std::bitset<256>> read_class(std::string_view text, std::size_t& pos) {
    bool negated = false;
    if (pos < text.size() && text[pos] == '!') {
        negated = true;
        ++pos;
    }
    std::bitset<256> members;
    bool first = true;
    // A "]" in first place is a member, not the end: "[]a]" accepts "]" and "a".
    while (pos < text.size() && (first || text[pos] != ']')) {
        first = false;
        char low = text[pos++];
        char high = low;
        // A "-" makes a range only with a character other than "]" behind it; in "[a-]" it is a
        // plain member.
        if (pos + 1 < text.size() && text[pos] == '-' && text[pos + 1] != ']') {
            high = text[pos + 1];
            pos += 2;
            if (byte(high) < byte(low))
                return error("Pattern \"" + std::string(text) + "\" has the reversed range \"" +
                             std::string(text.substr(pos - 3, 3)) + "\"");
        }
        // The counter is wider than a byte, so a range ending at 255 still terminates.
        for (std::size_t b = byte(low); b <= byte(high); ++b) members.set(b);
    }
    if (pos == text.size())
        return error("Pattern \"" + std::string(text) + "\" has an unclosed \"[\"");
    ++pos;
    if (negated) members.flip();
    return members;
}

}  // namespace

Result<GlobPattern> GlobPattern::compile(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos++];
        Token token;
        if (c == '*') {
            // Neighbouring stars accept the same as one, so "a**b" compiles to three tokens.
            if (!tokens.empty() && tokens.back().any_run) continue;
            token.any_run = true;
        } else if (c == '?') {
            token.one_of.set();
        } else if (c == '[') {
            auto members = read_class(text, pos);
            if (!members) return error(members.error());
            token.one_of = members.value();
        } else {
            token.one_of.set(byte(c));
        }
        tokens.push_back(token);
    }
    return GlobPattern(std::string(text), std::move(tokens));
}

// Walks subject and pattern together; on a mismatch it returns to the last
// "*" and lets it take one more character. Linear in memory, at most
// pattern length x subject length steps.
bool GlobPattern::matches(std::string_view subject) const {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t p = 0, s = 0, star = kNone, star_end = 0;
    while (s < subject.size()) {
        if (p < tokens_.size() && tokens_[p].any_run) {
            star = p++;
            star_end = s;
        } else if (p < tokens_.size() && tokens_[p].one_of.test(byte(subject[s]))) {
            ++p;
            ++s;
        } else if (star != kNone) {
            // For "*ab" on "aab", the second "a" fails against "b"; the star then takes the first
            // "a" and matching resumes at index 1, where "ab" fits.
            p = star + 1;
            s = ++star_end;
        } else {
            return false;
        }
    }
    while (p < tokens_.size() && tokens_[p].any_run) ++p;
    // Only stars may be left over, as they accept nothing too: "a*" matches "a".
    return p == tokens_.size();
}

}  // namespace webshell
