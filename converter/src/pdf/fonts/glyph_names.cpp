/*
 * Turns a font's glyph names into UTF-8 text, and serves the standard names and encodings that
 * font readers look up by number. Text lookup tries the whole name first, then its parts, each as
 * a listed name before a hexadecimal form; an empty result means the name tells nothing. The list
 * of names is split once and shared by the text and number lookups, so its order must match the
 * tables indexed beside it.
 */
#include "pdf/fonts/glyph_names.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "pdf/fonts/glyph_table.h"
#include "pdf/unicode_compatibility.h"

namespace pagemill::pdf::fonts {
namespace {

// The words are views into `all`, which must outlive them. Repeated spaces give no empty words, so
// they shift no index.
std::vector<std::string_view> split(std::string_view all) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find(' ', at);
        if (end == std::string_view::npos) end = all.size();
        if (end > at) words.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

const std::vector<std::string_view>& names() {
    static const std::vector<std::string_view> list = split(glyph_names);
    return list;
}

// A listed name's text: its code point, or the letters of a TeX name. A font asks for each of
// its codes once, so a walk through the list is quick enough.
std::string listed_text(std::string_view name) {
    std::string out;
    const auto& all = names();
    // A listed name whose code point is zero is passed over here and may still be found among the
    // letter runs.
    for (std::size_t i = 0; i < all.size() && i < glyph_count; ++i)
        if (all[i] == name && glyph_code_points[i]) {
            append_text_character(out, glyph_code_points[i]);
            return out;
        }
    static const std::vector<std::string_view> runs = split(glyph_letter_runs);
    // Names and their letters alternate, hence the step of two.
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2)
        if (runs[i] == name) return std::string(runs[i + 1]);
    return out;
}

bool is_hex(std::string_view digits) {
    return !digits.empty() &&
           digits.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

std::uint32_t hex_value(std::string_view digits) {
    std::uint32_t value = 0;
    // Needs digits already checked by is_hex. Setting bit 0x20 folds case: 'A' becomes 'a', giving
    // 10.
    for (char c : digits) value = value * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return value;
}

// Code points a text may hold: no control characters, no surrogates, nothing past Unicode.
bool is_text_code_point(std::uint32_t value) {
    return value >= 0x20 && !(value >= 0x7f && value < 0xa0) && !(value >= 0xd800 && value < 0xe000) &&
           value != 0xfffd && value <= 0x10ffff;
}

// One component of a name: a listed name or a uni/u form.
std::string component_text(std::string_view name) {
    std::string out = listed_text(name);
    if (!out.empty()) return out;
    // Groups of four digits, one code point each: "uni00410042" gives "AB". One unusable group
    // voids the whole name.
    if (name.starts_with("uni") && name.size() > 3 && (name.size() - 3) % 4 == 0 && is_hex(name.substr(3))) {
        for (std::size_t at = 3; at < name.size(); at += 4) {
            std::uint32_t value = hex_value(name.substr(at, 4));
            if (!is_text_code_point(value)) return {};
            append_text_character(out, value);
        }
    } else if (name.starts_with("u") && name.size() >= 5 && name.size() <= 7 && is_hex(name.substr(1))) {
        std::uint32_t value = hex_value(name.substr(1));
        if (is_text_code_point(value)) append_text_character(out, value);
    }
    return out;
}

}  // namespace

std::string glyph_text(std::string_view name) {
    if (auto whole = component_text(name); !whole.empty()) return whole;
    // A suffix from the first dot is dropped and the rest joined from its parts:
    // "uni0041_uni0042.alt" gives "AB".
    name = name.substr(0, name.find('.'));
    std::string out;
    // Running to `at == size` makes an empty name or a trailing underscore yield an empty piece,
    // which rejects the name.
    for (std::size_t at = 0; at <= name.size();) {
        std::size_t end = std::min(name.find('_', at), name.size());
        std::string piece = component_text(name.substr(at, end - at));
        if (piece.empty()) return {};
        out += piece;
        at = end + 1;
    }
    return out;
}

// Spaces, digits and punctuation pass too; only empty text, U+FFFD and control characters fail.
bool is_letters(std::string_view text) {
    if (text.empty() || text.find("\xEF\xBF\xBD") != std::string_view::npos) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return false;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0) return false;  // U+0080–U+009F
    }
    return true;
}

std::string_view standard_string(std::size_t sid) {
    return sid < standard_string_count && sid < names().size() ? names()[sid] : std::string_view{};
}

std::string_view mac_glyph_name(std::size_t index) {
    return index < std::size(mac_standard_glyph_names) ? names()[mac_standard_glyph_names[index]] : std::string_view{};
}

EncodingNames standard_encoding() {
    EncodingNames out;
    // A zero entry leaves its code's name empty.
    for (std::size_t code = 0; code < out.size(); ++code)
        if (standard_encoding_sids[code]) out[code] = standard_string(standard_encoding_sids[code]);
    return out;
}

// The table starts at 0x80, so code 0x80 reads its entry 0; lower codes are ASCII.
std::uint32_t mac_roman_to_unicode(std::uint8_t code) { return code < 0x80 ? code : mac_roman_upper[code - 0x80]; }

}  // namespace pagemill::pdf::fonts
