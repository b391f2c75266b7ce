/*
 * Builds lookup tables from the raw bytes of an sfnt font: code point by glyph, glyph by
 * single-byte code, and glyph names. sfnt_table finds a table and cmap_subtable a character map in
 * it; read_subtable then hands code and glyph pairs to a callback, which decides what to keep.
 * Numbers are read through Reader, where a position past the data reads as 0 instead of failing.
 * Returned views point into the caller's bytes or the standard names.
 */
#include "pdf/fonts/truetype.h"

#include "pdf/fonts/glyph_names.h"

namespace pagemill::pdf::fonts {
namespace {

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}
    // Big-endian: bytes 01 02 give 258. The test subtracts because at + size could wrap for a huge
    // `at`; a number cut off by the end is 0 as a whole.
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
        // The file stores twice the segment count. The 16-bit arrays follow one another, with a
        // two-byte pad after the ends, hence the + 2.
        std::uint32_t segments = font.number(at + 6, 2) / 2;
        std::size_t ends = at + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                    ranges = deltas + segments * 2;
        std::uint32_t pairs = 0;  // segments that overlap could repeat the codes many times
        for (std::uint32_t s = 0; s < segments && pairs < max_pairs; ++s) {
            std::uint32_t end = font.number(ends + s * 2, 2), start = font.number(starts + s * 2, 2);
            std::uint32_t delta = font.number(deltas + s * 2, 2), range = font.number(ranges + s * 2, 2);
            for (std::uint32_t code = start; code <= end && code != 0xffff && pairs < max_pairs; ++code, ++pairs) {
                // Without a range offset the glyph is code plus delta modulo 65536: 65 + 65504 =
                // 65569 wraps to 33. Otherwise the offset counts from its own entry's position in
                // the ranges array.
                std::uint32_t glyph = range == 0
                                          ? (code + delta) & 0xffff
                                          : font.number(ranges + s * 2 + range + (code - start) * 2, 2);
                // Glyph 0 means no glyph here; adding the delta would turn it into a real one.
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
            // The 0x10ffff limit also ends the loop when last is 0xffffffff, which code <= last
            // could not do.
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
        // The first record with the tag decides: when its range lies outside the data, no later
        // record is tried.
        if (at > data.size() || length > data.size() - at) return {};
        return data.substr(at, length);
    }
    return {};
}

namespace {

// Where the 'cmap' table's subtable for the platform and encoding starts; 0 for none.
std::size_t cmap_subtable(std::string_view data, std::uint32_t platform, std::uint32_t encoding) {
    std::string_view table = sfnt_table(data, "cmap");
    if (table.empty()) return 0;
    Reader font(data);
    // Works because sfnt_table returns a view into `data`, not a copy; the result counts from the
    // start of the font, as read_subtable expects.
    auto cmap = static_cast<std::size_t>(table.data() - data.data());
    std::uint32_t subtables = font.number(cmap + 2, 2);
    for (std::uint32_t s = 0; s < subtables; ++s)
        if (font.number(cmap + 4 + s * 8, 2) == platform && font.number(cmap + 6 + s * 8, 2) == encoding)
            return cmap + font.number(cmap + 8 + s * 8, 4);
    return 0;
}

}  // namespace

TrueTypeMap read_truetype_cmap(std::string_view data) {
    Reader font(data);
    TrueTypeMap map;
    std::size_t unicode = 0;
    // In order of preference, the first one present wins: (3,10) and (0,4) can reach beyond
    // U+FFFF, (3,1) cannot.
    for (auto [platform, encoding] : {std::pair{3u, 10u}, {0u, 4u}, {0u, 6u}, {3u, 1u}, {0u, 3u}, {0u, 2u}, {0u, 1u}, {0u, 0u}})
        if ((unicode = cmap_subtable(data, platform, encoding))) break;
    if (!unicode) return map;
    // The first (lowest) code point of a glyph is the one it stands for.
    constexpr std::uint32_t max_glyphs = 65536;
    read_subtable(font, unicode, [&](std::uint32_t code, std::uint32_t glyph) {
        // Glyph 0 is the missing glyph, and the upper limit keeps a huge glyph number from format
        // 12 from growing the vector without bound.
        if (glyph == 0 || glyph >= max_glyphs) return;
        if (glyph >= map.unicode_by_glyph.size()) map.unicode_by_glyph.resize(glyph + 1);
        if (map.unicode_by_glyph[glyph] == 0 || code < map.unicode_by_glyph[glyph]) map.unicode_by_glyph[glyph] = code;
    });
    return map;
}

std::array<std::uint32_t, 256> read_truetype_code_glyphs(std::string_view data) {
    Reader font(data);
    std::array<std::uint32_t, 256> glyphs{};
    if (std::size_t symbol = cmap_subtable(data, 3, 0)) {
        // The code itself first, then at U+F000, U+F100 and U+F200.
        constexpr std::uint32_t pages[] = {0x0000, 0xf000, 0xf100, 0xf200};
        // Kept by page until the whole subtable is read, because page order decides and not
        // visiting order: with 0x41 mapped at both U+0041 and U+F041, the glyph of U+0041 is
        // taken.
        std::array<std::array<std::uint32_t, 256>, 4> by_page{};
        read_subtable(font, symbol, [&](std::uint32_t code, std::uint32_t glyph) {
            for (std::size_t p = 0; p < std::size(pages); ++p)
                if (code >= pages[p] && code - pages[p] < 256 && !by_page[p][code - pages[p]]) by_page[p][code - pages[p]] = glyph;
        });
        for (std::size_t code = 0; code < glyphs.size(); ++code)
            for (const auto& page : by_page)
                if (!glyphs[code]) glyphs[code] = page[code];
    } else if (std::size_t mac = cmap_subtable(data, 1, 0)) {
        read_subtable(font, mac, [&](std::uint32_t code, std::uint32_t glyph) {
            if (code < glyphs.size()) glyphs[code] = glyph;
        });
    }
    return glyphs;
}

std::vector<std::string_view> read_truetype_glyph_names(std::string_view data) {
    std::string_view post = sfnt_table(data, "post");
    Reader table(post);
    std::vector<std::string_view> names;
    constexpr std::size_t standard_names = 258, header = 32;
    std::uint32_t format = table.number(0, 4);
    if (format == 0x00010000) {
        for (std::size_t index = 0; index < standard_names; ++index) names.push_back(mac_glyph_name(index));
        return names;
    }
    if (format != 0x00020000) return names;
    // After the 32-byte header come a count, one index per glyph, and then strings that each
    // follow a length byte.
    std::size_t glyphs = table.number(header, 2), strings_at = header + 2 + glyphs * 2;
    if (strings_at > post.size()) return names;
    std::vector<std::string_view> strings;
    for (std::size_t at = strings_at; at < post.size();) {
        std::size_t length = static_cast<unsigned char>(post[at]);
        // A string cut off by the end of the table ends the list; glyphs that refer to it get an
        // empty name.
        if (length > post.size() - at - 1) break;
        strings.push_back(post.substr(at + 1, length));
        at += 1 + length;
    }
    for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
        // Indexes from 258 on pick the table's own strings, so 260 is strings[2]. A bad index
        // gives an empty name, which keeps names in line with glyph numbers.
        std::size_t index = table.number(header + 2 + glyph * 2, 2);
        if (index < standard_names) names.push_back(mac_glyph_name(index));
        else names.push_back(index - standard_names < strings.size() ? strings[index - standard_names] : std::string_view{});
    }
    return names;
}

}  // namespace pagemill::pdf::fonts
