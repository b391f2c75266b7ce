/*
 * Cuts a shown string into codes and answers each code's Unicode text and advance width. codes()
 * comes first; its results hold views into the caller's bytes, which must outlive them. In a
 * composite font that is not UTF-16 coded, width() and the fallbacks of text() both go through
 * cid_of().
 */
#include "pdf/pdf_font.h"

#include <iterator>

#include "pdf/cmap.h"
#include "pdf/fonts/glyph_names.h"
#include "pdf/unicode_compatibility.h"

namespace pagemill::pdf {

using fonts::is_letters;

void GlyphWidths::set(std::uint32_t first, std::uint32_t last, double width) { ranges_[first] = {last, width}; }

double GlyphWidths::of(std::uint32_t code) const {
    // Only the last range starting at or below the code is consulted: with just 32 to 126 stored,
    // 65 lies inside it, while 200 is past its end and gets missing_.
    auto after = ranges_.upper_bound(code);
    if (after == ranges_.begin()) return missing_;
    const auto& [last, width] = std::prev(after)->second;
    return code <= last ? width : missing_;
}

std::string Font::text(const ShownCode& code) const {
    std::string out;
    if (has_map)
        if (auto found = to_unicode.find(code.code); found != to_unicode.end() && is_letters(found->second)) return found->second;
    if (!composite) return code.code < by_code.size() ? by_code[code.code] : out;
    if (utf16_codes) return utf16_to_text(code.bytes);
    auto cid = cid_of(code);
    if (!cid) return out;
    if (auto found = by_cid.find(*cid); found != by_cid.end()) out += found->second;
    else if (!collection.empty()) append_collection_text(out, *cid);
    return out;
}

double Font::width(const ShownCode& code) const {
    if (!composite || utf16_codes) return widths.of(code.code);
    return widths.of(cid_of(code).value_or(0));
}

std::optional<std::uint32_t> Font::cid_of(const ShownCode& code) const {
    if (identity_cids) return code.code;
    return encoding.cid(code.bytes.size(), code.code);
}

void Font::append_collection_text(std::string& out, std::uint32_t cid) const {
    if (!outside_tables) return;
    auto table = outside_tables->tables.find(collection);
    if (table == outside_tables->tables.end()) {
        // The lacking table is noted by name, and the CID adds no text this time.
        outside_tables->wanted.insert(collection);
        return;
    }
    constexpr std::size_t entry = 3;
    const std::string& data = table->second;
    if (cid >= data.size() / entry) return;
    std::uint32_t code_point = 0;
    // Entries are three bytes, lowest first, so the loop runs from the last byte down: 2D 4E 00
    // becomes 0x4E2D.
    for (std::size_t k = entry; k-- > 0;) code_point = (code_point << 8) | static_cast<unsigned char>(data[cid * entry + k]);
    std::string letter;
    if (code_point >= 0x20) append_text_character(letter, code_point);
    if (is_letters(letter)) out += letter;
}

void Font::codes(std::string_view bytes, std::vector<ShownCode>& out) const {
    out.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        std::string_view code = bytes.substr(i, composite ? encoding.code_length(bytes.substr(i)) : 1);
        out.push_back({big_endian(code), code});
        i += code.size();
    }
}

}  // namespace pagemill::pdf
