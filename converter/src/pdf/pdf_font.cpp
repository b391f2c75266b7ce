#include "pdf/pdf_font.h"

#include <iterator>
#include <optional>
#include <vector>

#include "text/cp1252.h"
#include "pdf/pdf_compatibility.h"
#include "pdf/standard_widths.h"
#include "containers/xml.h"

namespace pagemill::pdf {
namespace {

std::uint32_t big_endian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (unsigned char c : bytes.substr(0, 4)) value = (value << 8) | c;
    return value;
}

// UTF-16BE bytes (a ToUnicode destination) as UTF-8.
std::string utf16_to_utf8(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t unit = (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
        if (unit >= 0xd800 && unit < 0xdc00 && i + 3 < bytes.size()) {
            std::uint32_t low = (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
            if (low >= 0xdc00 && low < 0xe000) {
                append_text_character(out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
                i += 2;
                continue;
            }
        }
        append_text_character(out, unit);
    }
    return out;
}

// bfchar and bfrange entries of a ToUnicode CMap.
void read_cmap(std::string_view text, Font& font) {
    Parser parser(text);
    std::vector<Object> operands;
    constexpr std::size_t max_range = 65536;
    while (auto next = parser.next()) {
        if (!*next) return;
        Object object = std::move(next->value());
        const Keyword* keyword = object.keyword();
        if (!keyword) {
            operands.push_back(std::move(object));
            continue;
        }
        // A simple font's codes are single bytes whatever code space its map declares.
        if (keyword->text == "endcodespacerange" && font.composite && !operands.empty() && operands[0].string()) {
            font.code_bytes = std::max<std::size_t>(1, std::min<std::size_t>(4, operands[0].string()->bytes.size()));
        } else if (keyword->text == "endbfchar") {
            for (std::size_t i = 0; i + 1 < operands.size(); i += 2)
                if (operands[i].string() && operands[i + 1].string()) {
                    font.to_unicode[big_endian(operands[i].string()->bytes)] = utf16_to_utf8(operands[i + 1].string()->bytes);
                    font.has_map = true;
                }
        } else if (keyword->text == "endbfrange") {
            for (std::size_t i = 0; i + 2 < operands.size(); i += 3) {
                if (!operands[i].string() || !operands[i + 1].string()) continue;
                std::uint32_t low = big_endian(operands[i].string()->bytes);
                std::uint32_t high = big_endian(operands[i + 1].string()->bytes);
                if (high < low || high - low > max_range) continue;
                font.has_map = true;
                if (const StringBytes* start = operands[i + 2].string()) {
                    std::string base = start->bytes;
                    for (std::uint32_t code = low; code <= high; ++code) {
                        font.to_unicode[code] = utf16_to_utf8(base);
                        if (!base.empty()) base.back() = static_cast<char>(base.back() + 1);
                    }
                } else if (const Array* list = operands[i + 2].array()) {
                    for (std::uint32_t code = low; code <= high && code - low < list->size(); ++code)
                        if (const StringBytes* s = (*list)[code - low].string()) font.to_unicode[code] = utf16_to_utf8(s->bytes);
                }
            }
        }
        if (keyword->text.starts_with("begin") || keyword->text.starts_with("end") || keyword->text == "def") operands.clear();
    }
}

std::optional<double> number(Document& document, const Object& object) { return document.resolve(object).number(); }

std::optional<double> entry_number(Document& document, const Dict& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? std::nullopt : number(document, found->second);
}

const Array* entry_array(Document& document, const Dict& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? nullptr : document.resolve(found->second).array();
}

// A width array's code, when it is one.
std::optional<std::uint32_t> code_of(std::optional<double> value) {
    constexpr double max_code = 0xffffff;
    if (!value || !(*value >= 0 && *value <= max_code)) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// /FirstChar and /Widths, and the descriptor's /MissingWidth for codes outside them. The
// standard fonts may come without widths: theirs are known; for other fonts half an em, about an
// average Latin letter, stands in.
void read_simple_widths(Document& document, const Dict& font_dict, double scale, GlyphWidths& widths) {
    constexpr double unknown_width = 0.5;
    const Array* list = entry_array(document, font_dict, "Widths");
    auto first = code_of(entry_number(document, font_dict, "FirstChar").value_or(0));
    if (!list || !first) {
        widths.set_missing(unknown_width);
        if (auto base = font_dict.find("BaseFont"); base != font_dict.end() && base->second.name())
            set_standard_widths(base->second.name()->text, widths);
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto width = number(document, (*list)[i])) widths.set(*first + i, *first + i, *width * scale);
    if (auto descriptor = font_dict.find("FontDescriptor"); descriptor != font_dict.end())
        if (const Dict* fields = document.dict(descriptor->second))
            widths.set_missing(entry_number(document, *fields, "MissingWidth").value_or(0) * scale);
}

// A CID font's /DW and /W ("c [w1 w2 ...]" and "c_first c_last w" entries). Codes are taken
// as CIDs, as the Identity encodings that embedding producers write have them.
void read_cid_widths(Document& document, const Dict& cid_font, GlyphWidths& widths) {
    constexpr double scale = 0.001;
    widths.set_missing(entry_number(document, cid_font, "DW").value_or(1000) * scale);
    const Array* list = entry_array(document, cid_font, "W");
    if (!list) return;
    for (std::size_t i = 0; i + 1 < list->size();) {
        auto first = code_of(number(document, (*list)[i]));
        if (!first) return;
        if (const Array* each = document.resolve((*list)[i + 1]).array()) {
            for (std::size_t k = 0; k < each->size(); ++k)
                if (auto width = number(document, (*each)[k])) widths.set(*first + k, *first + k, *width * scale);
            i += 2;
            continue;
        }
        if (i + 2 >= list->size()) return;
        auto last = code_of(number(document, (*list)[i + 1]));
        auto width = number(document, (*list)[i + 2]);
        if (last && width && *first <= *last) widths.set(*first, *last, *width * scale);
        i += 3;
    }
}

}  // namespace

void GlyphWidths::set(std::uint32_t first, std::uint32_t last, double width) { ranges_[first] = {last, width}; }

double GlyphWidths::of(std::uint32_t code) const {
    auto after = ranges_.upper_bound(code);
    if (after == ranges_.begin()) return missing_;
    const auto& [last, width] = std::prev(after)->second;
    return code <= last ? width : missing_;
}

std::string Font::text(std::string_view bytes) const {
    std::string out;
    if (!has_map) {
        if (composite) return out;  // two-byte codes without a map carry no readable text
        for (unsigned char c : bytes) append_utf8(out, cp1252_to_unicode(c));
        return out;
    }
    for (std::size_t i = 0; i < bytes.size(); i += code_bytes) {
        std::uint32_t code = big_endian(bytes.substr(i, code_bytes));
        auto found = to_unicode.find(code);
        if (found != to_unicode.end()) out += found->second;
        else if (!composite) append_utf8(out, cp1252_to_unicode(static_cast<std::uint8_t>(code)));  // a map of a few codes only
    }
    return out;
}

void Font::codes(std::string_view bytes, std::vector<ShownCode>& out) const {
    out.clear();
    for (std::size_t i = 0; i < bytes.size(); i += code_bytes) {
        std::string_view code = bytes.substr(i, code_bytes);
        out.push_back({big_endian(code), code});
    }
}

Font load_font(Document& document, const Dict* font_dict) {
    Font font;
    if (!font_dict) {
        read_simple_widths(document, {}, 0.001, font.widths);
        return font;
    }
    std::string subtype;
    if (auto found = font_dict->find("Subtype"); found != font_dict->end() && found->second.name())
        subtype = found->second.name()->text;
    font.composite = subtype == "Type0";
    if (font.composite) {
        font.code_bytes = 2;
        font.widths.set_missing(1);
        if (const Array* descendants = entry_array(document, *font_dict, "DescendantFonts"); descendants && !descendants->empty())
            if (const Dict* cid_font = document.dict(descendants->front())) read_cid_widths(document, *cid_font, font.widths);
    } else {
        // A Type 3 font's widths are in its own glyph space, which its font matrix scales.
        double scale = 0.001;
        if (const Array* matrix = subtype == "Type3" ? entry_array(document, *font_dict, "FontMatrix") : nullptr;
            matrix && !matrix->empty())
            scale = number(document, matrix->front()).value_or(scale);
        read_simple_widths(document, *font_dict, scale, font.widths);
    }
    if (auto map = font_dict->find("ToUnicode"); map != font_dict->end()) {
        auto data = document.stream_data(map->second);
        if (data && *data) read_cmap(data->value(), font);
    }
    return font;
}

}  // namespace pagemill::pdf
