// Comma-, semicolon- or tab-separated values as one table (quoted fields as RFC 4180 has them).
// The text is UTF-8: the page decodes other encodings before it hands the bytes over.
#include <array>

#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "text/markdown.h"

namespace pagemill {
namespace {

// The separator that occurs most often in the first line, outside quotes.
char separator_of(std::string_view text) {
    std::array<std::size_t, 3> counts{};
    constexpr std::array<char, 3> candidates{',', ';', '\t'};
    bool quoted = false;
    for (char c : text) {
        // A doubled quote flips the flag twice, so separators inside an escaped field stay
        // uncounted.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n') break;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (c == candidates[i]) ++counts[i];
    }
    // Ties go to the earlier candidate, and a first line with no separator at all yields the
    // comma.
    std::size_t best = 0;
    for (std::size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    return candidates[best];
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, surrogates or code points past U+10FFFF.
bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Leads 0xC0, 0xC1 and those above 0xF4 get length 0, as does a stray continuation byte.
        std::size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((byte(i + k) & 0xc0) != 0x80) return false;
        unsigned char second = byte(i + 1);
        // After these leads the second byte has a narrower range: ED A0 80 would be U+D800, a
        // surrogate, and E0 80 80 an overlong form of zero.
        if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

Result<std::string> convert_csv(std::string_view text) {
    if (!is_utf8(text)) return unsupported("csv: the text is not UTF-8");
    // Left in, the byte order mark would join the first field, and a quote after it would no
    // longer open a quoted field.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    char separator = separator_of(text);
    std::vector<Row> rows(1);
    std::string field;
    std::size_t cells = 0;
    bool quoted = false;
    // True once the current row has a character, so a final line break does not add a row with one
    // empty cell at the end.
    bool any = false;
    auto end_field = [&] {
        rows.back().push_back(std::move(field));
        field.clear();
        return ++cells <= limits::max_cells;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        any = true;
        if (quoted) {
            // Inside quotes, "" stands for one quote: "a""b" reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            // A quote opens a quoted field only at the field's start; in 5" pipe it is kept as
            // text.
            quoted = true;
        } else if (c == separator) {
            if (!end_field()) return resource_limit("csv: too many cells");
        } else if (c == '\n' || c == '\r') {
            // \r\n counts as one row end, so the pair does not produce an empty row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (!end_field()) return resource_limit("csv: too many cells");
            rows.emplace_back();
            any = false;
        } else {
            field += c;
        }
    }
    if (any && !end_field()) return resource_limit("csv: too many cells");
    MarkdownWriter writer;
    writer.table(rows);
    return writer.finish();
}

}  // namespace pagemill
