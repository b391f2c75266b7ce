#include "pdf/fonts/truetype.h"

namespace pagemill::pdf::fonts {
namespace {

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}
    std::uint32_t number(std::size_t at, std::size_t size) const {
        if (at > data_.size() || size > data_.size() - at) return 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(data_[at + i]);
        return value;
    }
    std::size_t size() const { return data_.size(); }

private:
    std::string_view data_;
};

// The pairs of a subtable in format 0, 4, 6 or 12.
template <class Visit>
void read_subtable(const Reader& font, std::size_t at, const Visit& visit) {
    constexpr std::uint32_t max_pairs = 1u << 20;
    std::uint32_t format = font.number(at, 2);
    if (format == 0) {
        for (std::uint32_t code = 0; code < 256; ++code) visit(code, font.number(at + 6 + code, 1));
    } else if (format == 4) {
        std::uint32_t segments = font.number(at + 6, 2) / 2;
        std::size_t ends = at + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                    ranges = deltas + segments * 2;
        std::uint32_t pairs = 0;  // segments that overlap could repeat the codes many times
        for (std::uint32_t s = 0; s < segments && pairs < max_pairs; ++s) {
            std::uint32_t end = font.number(ends + s * 2, 2), start = font.number(starts + s * 2, 2);
            std::uint32_t delta = font.number(deltas + s * 2, 2), range = font.number(ranges + s * 2, 2);
            for (std::uint32_t code = start; code <= end && code != 0xffff && pairs < max_pairs; ++code, ++pairs) {
                std::uint32_t glyph = range == 0
                                          ? (code + delta) & 0xffff
                                          : font.number(ranges + s * 2 + range + (code - start) * 2, 2);
                if (range != 0 && glyph != 0) glyph = (glyph + delta) & 0xffff;
                visit(code, glyph);
            }
        }
    } else if (format == 6) {
        std::uint32_t first = font.number(at + 6, 2), count = font.number(at + 8, 2);
        for (std::uint32_t k = 0; k < count; ++k) visit(first + k, font.number(at + 10 + k * 2, 2));
    } else if (format == 12) {
        std::uint32_t groups = font.number(at + 12, 4);
        std::uint32_t pairs = 0;
        for (std::uint32_t g = 0; g < groups && at + 16 + g * 12 < font.size(); ++g) {
            std::uint32_t first = font.number(at + 16 + g * 12, 4), last = font.number(at + 20 + g * 12, 4);
            std::uint32_t glyph = font.number(at + 24 + g * 12, 4);
            for (std::uint32_t code = first; code <= last && code <= 0x10ffff && pairs < max_pairs; ++code, ++pairs)
                visit(code, glyph + (code - first));
        }
    }
}

}  // namespace

std::string_view sfnt_table(std::string_view data, std::string_view tag) {
    Reader font(data);
    std::uint32_t tables = font.number(4, 2);
    for (std::uint32_t t = 0; t < tables; ++t) {
        std::size_t record = 12 + std::size_t(t) * 16;
        if (record + 16 > data.size()) break;
        if (data.substr(record, 4) != tag) continue;
        std::size_t at = font.number(record + 8, 4), length = font.number(record + 12, 4);
        if (at > data.size() || length > data.size() - at) return {};
        return data.substr(at, length);
    }
    return {};
}

TrueTypeMap read_truetype_cmap(std::string_view data) {
    Reader font(data);
    TrueTypeMap map;
    std::size_t cmap = 0;
    if (std::string_view table = sfnt_table(data, "cmap"); !table.empty()) cmap = static_cast<std::size_t>(table.data() - data.data());
    if (cmap == 0) return map;
    std::size_t unicode = 0;
    std::uint32_t subtables = font.number(cmap + 2, 2);
    for (std::uint32_t s = 0; s < subtables; ++s) {
        std::uint32_t platform = font.number(cmap + 4 + s * 8, 2), encoding = font.number(cmap + 6 + s * 8, 2);
        std::size_t at = cmap + font.number(cmap + 8 + s * 8, 4);
        if ((platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) &&
            (unicode == 0 || encoding == 10 || font.number(at, 2) == 12))
            unicode = at;
    }
    if (!unicode) return map;
    // The first (lowest) code point of a glyph is the one it stands for.
    constexpr std::uint32_t max_glyphs = 65536;
    read_subtable(font, unicode, [&](std::uint32_t code, std::uint32_t glyph) {
        if (glyph == 0 || glyph >= max_glyphs) return;
        if (glyph >= map.unicode_by_glyph.size()) map.unicode_by_glyph.resize(glyph + 1);
        if (map.unicode_by_glyph[glyph] == 0 || code < map.unicode_by_glyph[glyph]) map.unicode_by_glyph[glyph] = code;
    });
    return map;
}

}  // namespace pagemill::pdf::fonts
