#include "pdf/pdf_font.h"

#include <iterator>

#include "pdf/fonts/cmap.h"
#include "pdf/fonts/glyph_names.h"
#include "pdf/pdf_compatibility.h"

namespace pagemill::pdf {

using fonts::big_endian;
using fonts::is_letters;

void GlyphWidths::set(std::uint32_t first, std::uint32_t last, double width) { ranges_[first] = {last, width}; }

double GlyphWidths::of(std::uint32_t code) const {
    auto after = ranges_.upper_bound(code);
    if (after == ranges_.begin()) return missing_;
    const auto& [last, width] = std::prev(after)->second;
    return code <= last ? width : missing_;
}

std::string Font::text(std::string_view bytes) const {
    if (utf16_codes) return fonts::utf16_to_text(bytes);
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += code_bytes) {
        std::uint32_t code = big_endian(bytes.substr(i, code_bytes));
        if (has_map)
            if (auto found = to_unicode.find(code); found != to_unicode.end() && is_letters(found->second)) {
                out += found->second;
                continue;
            }
        if (!composite) {
            if (code < by_code.size()) out += by_code[code];
            continue;
        }
        auto cid = cid_of(code);
        if (!cid) continue;
        if (auto found = by_cid.find(*cid); found != by_cid.end()) out += found->second;
        else if (!collection.empty()) append_collection_text(out, *cid);
    }
    return out;
}

std::optional<std::uint32_t> Font::cid_of(std::uint32_t code) const {
    if (identity_cids) return code;
    auto after = cid_ranges.upper_bound(code);
    if (after == cid_ranges.begin()) return std::nullopt;
    const auto& [first, range] = *std::prev(after);
    if (code > range.first) return std::nullopt;
    return range.second + (code - first);
}

void Font::append_collection_text(std::string& out, std::uint32_t cid) const {
    if (!collections) return;
    auto table = collections->tables.find(collection);
    if (table == collections->tables.end()) {
        collections->wanted.insert(collection);
        return;
    }
    constexpr std::size_t entry = 3;
    const std::string& data = table->second;
    if (cid >= data.size() / entry) return;
    std::uint32_t code_point = 0;
    for (std::size_t k = entry; k-- > 0;) code_point = (code_point << 8) | static_cast<unsigned char>(data[cid * entry + k]);
    std::string letter;
    if (code_point >= 0x20) append_text_character(letter, code_point);
    if (is_letters(letter)) out += letter;
}

void Font::codes(std::string_view bytes, std::vector<ShownCode>& out) const {
    out.clear();
    for (std::size_t i = 0; i < bytes.size(); i += code_bytes) {
        std::string_view code = bytes.substr(i, code_bytes);
        out.push_back({big_endian(code), code});
    }
}

}  // namespace pagemill::pdf
