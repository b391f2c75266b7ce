#include "pdf/fonts/type1.h"

namespace pagemill::pdf::fonts {
namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// The next token of the clear text from `at`: a run of characters up to a space, or a name
// with its slash; `at` moves past it.
std::string_view next_token(std::string_view text, std::size_t& at) {
    while (at < text.size() && is_space(text[at])) ++at;
    std::size_t start = at;
    if (at < text.size() && (text[at] == '/' || text[at] == '{' || text[at] == '}' || text[at] == '[' || text[at] == ']')) ++at;
    while (at < text.size() && !is_space(text[at]) && text[at] != '/' && text[at] != '{' && text[at] != '}' &&
           text[at] != '[' && text[at] != ']')
        ++at;
    return text.substr(start, at - start);
}

}  // namespace

std::optional<EncodingNames> read_type1_encoding(std::string_view program) {
    std::size_t at = program.find("/Encoding");
    if (at == std::string_view::npos) return std::nullopt;
    // The clear text ends where the encrypted part begins.
    program = program.substr(0, program.find("eexec", at));
    at += 9;
    EncodingNames names;
    bool any = false;
    // Entries are "dup code /name put"; the array ends at "readonly" or "def".
    std::string_view before_last, last;
    for (std::string_view token = next_token(program, at); !token.empty(); token = next_token(program, at)) {
        if (token == "StandardEncoding") return standard_encoding();
        if (token == "def" || token == "readonly") break;
        if (token == "put" && last.starts_with("/") && !before_last.empty() &&
            before_last.find_first_not_of("0123456789") == std::string_view::npos && before_last.size() <= 3) {
            std::size_t code = 0;
            for (char digit : before_last) code = code * 10 + static_cast<std::size_t>(digit - '0');
            if (code < names.size()) {
                names[code] = std::string(last.substr(1));
                any = true;
            }
        }
        before_last = last;
        last = token;
    }
    if (!any) return std::nullopt;
    return names;
}

}  // namespace pagemill::pdf::fonts
