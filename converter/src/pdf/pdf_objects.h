#pragma once
// PDF objects and the parser that reads them from bytes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "pagemill/pagemill.h"

namespace pagemill::pdf {

struct Object;
struct Name {
    std::string text;
};
struct Ref {
    long number;
    long generation;
};
struct Keyword {
    std::string text;
};
using Array = std::vector<Object>;
using Dict = std::map<std::string, Object>;
struct StringBytes {
    std::string bytes;
};

struct Object {
    std::variant<std::monostate, bool, double, StringBytes, Name, Array, Dict, Ref, Keyword> value;

    const Dict* dict() const { return std::get_if<Dict>(&value); }
    const Array* array() const { return std::get_if<Array>(&value); }
    const Name* name() const { return std::get_if<Name>(&value); }
    const Ref* ref() const { return std::get_if<Ref>(&value); }
    const StringBytes* string() const { return std::get_if<StringBytes>(&value); }
    const Keyword* keyword() const { return std::get_if<Keyword>(&value); }
    std::optional<double> number() const {
        if (auto n = std::get_if<double>(&value)) return *n;
        return std::nullopt;
    }
};

// Reads objects and operators one after another from a piece of a file or a content stream.
class Parser {
public:
    explicit Parser(std::string_view text, std::size_t at = 0) : text_(text), pos_(at) {}

    // The next object; a keyword (an operator, "obj", "stream", ...) comes back as a Keyword.
    // Deep nesting is `resourceLimit`; std::nullopt at the end of the text.
    std::optional<Result<Object>> next();

    std::size_t position() const { return pos_; }
    void seek(std::size_t at) { pos_ = at; }

private:
    Result<Object> value(std::size_t depth);
    void skip_space();
    std::string literal_string();
    std::string hex_string();
    std::string name_text();

    std::string_view text_;
    std::size_t pos_;
};

bool is_pdf_space(char c);
bool is_pdf_delimiter(char c);
// A hexadecimal digit's value, -1 for another character.
int hex_digit(char c);
// The bytes that hexadecimal digits spell, two a byte (a last lone digit as a byte's high half);
// other characters are passed over.
std::string hex_bytes(std::string_view digits);

}  // namespace pagemill::pdf
