/*
 * Reads from a CFF font program what is needed to turn glyphs into text: glyph names and the
 * built-in encoding, or for a CID-keyed font its collection and the CID of each glyph. read_cff
 * walks the header and the Name, Top DICT and String INDEXes in order, since each starts where the
 * one before ends, then follows the Top DICT's offsets to the rest. One Reader serves all these
 * reads and remembers whether any ran past the end; item views point into the caller's data, while
 * names are copied out as strings.
 */
#include "pdf/fonts/cff.h"

#include "pdf/fonts/glyph_table.h"

namespace pagemill::pdf::fonts {
namespace {

// Reads big-endian numbers from the font; reads past the end give nothing and mark it.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}
    std::uint32_t number(std::size_t at, std::size_t size) {
        // Comparing size with what is left after at, rather than adding the two, keeps a huge
        // offset from wrapping round and passing the test. The mark is never cleared, so one look
        // at broken() covers all reads before it.
        if (at > data_.size() || size > data_.size() - at) {
            broken_ = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(data_[at + i]);
        return value;
    }
    std::string_view bytes(std::size_t at, std::size_t size) {
        if (at > data_.size() || size > data_.size() - at) {
            broken_ = true;
            return {};
        }
        return data_.substr(at, size);
    }
    bool broken() const { return broken_; }
    std::size_t size() const { return data_.size(); }

private:
    std::string_view data_;
    bool broken_ = false;
};

// An INDEX: its items, and where the data after it starts.
struct Index {
    std::vector<std::string_view> items;
    std::size_t end = 0;
};

Index read_index(Reader& reader, std::size_t at) {
    Index index;
    std::uint32_t count = reader.number(at, 2);
    // An empty INDEX is just its two count bytes, with no offset size or offsets after them. A
    // count that could not be read is also 0, and only broken() tells the two apart.
    if (count == 0) {
        index.end = at + 2;
        return index;
    }
    std::uint32_t size = reader.number(at + 2, 1);
    if (size < 1 || size > 4 || count > reader.size()) {
        index.end = reader.size();
        return index;
    }
    // Offsets count from 1, hence the minus one. With at = 0, two items and one-byte offsets 1, 4,
    // 9, the offsets fill bytes 3 to 5 and data is 5: the items start at 6 and 9, and the INDEX
    // ends at 14.
    std::size_t offsets = at + 3, data = offsets + (count + 1) * size - 1;
    std::uint32_t previous = reader.number(offsets, size);
    for (std::uint32_t i = 1; i <= count && !reader.broken(); ++i) {
        std::uint32_t next = reader.number(offsets + i * size, size);
        // An offset that runs backwards yields an empty item instead of none, so later items keep
        // their numbers, which glyphs and SIDs rely on.
        index.items.push_back(next >= previous ? reader.bytes(data + previous, next - previous) : std::string_view{});
        previous = next;
    }
    index.end = data + previous;
    return index;
}

// The Top DICT entries the text needs, each with its first operands.
struct TopDict {
    static constexpr int charset = 15, encoding = 16, char_strings = 17, ros = 1230;
    struct Entry {
        bool present = false;
        double operands[2] = {0, 0};
    };
    Entry entries[4];

    // Valid only for the four operators named above: 15 to 17 map to slots 0 to 2 and ros takes
    // slot 3. Any other value would index outside the array.
    Entry& of(int op) { return entries[op == ros ? 3 : op - charset]; }
    std::optional<std::size_t> offset(int op) {
        const Entry& entry = of(op);
        if (!entry.present || entry.operands[0] < 0) return std::nullopt;
        return static_cast<std::size_t>(entry.operands[0]);
    }
};

TopDict read_top_dict(std::string_view data) {
    TopDict dict;
    double operands[2] = {0, 0};
    std::size_t count = 0;
    auto push = [&](double value) {
        // Operands come before their operator. Those after the second are counted but not kept, so
        // ROS keeps its registry and ordering and loses the supplement.
        if (count < 2) operands[count] = value;
        ++count;
    };
    for (std::size_t i = 0; i < data.size();) {
        int b0 = static_cast<unsigned char>(data[i]);
        auto byte = [&](std::size_t k) { return i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0; };
        if (b0 <= 21) {
            // Byte 12 escapes to a second byte; adding 1200 keeps these operators apart from the
            // one-byte ones, so 12 30 becomes 1230, ros.
            int op = b0 == 12 ? 1200 + byte(1) : b0;
            i += b0 == 12 ? 2 : 1;
            if ((op >= TopDict::charset && op <= TopDict::char_strings) || op == TopDict::ros) {
                auto& entry = dict.of(op);
                entry.present = count > 0;
                entry.operands[0] = operands[0];
                entry.operands[1] = operands[1];
            }
            count = 0;
        } else if (b0 == 28) {
            push(static_cast<std::int16_t>((byte(1) << 8) | byte(2)));
            i += 3;
        } else if (b0 == 29) {
            push(static_cast<std::int32_t>((std::uint32_t(byte(1)) << 24) | (byte(2) << 16) | (byte(3) << 8) | byte(4)));
            i += 5;
        } else if (b0 == 30) {  // a real number, nibbles up to 0xf; its value is not needed here
            // The number's bytes still have to be passed over exactly, up to and including the one
            // with the 0xf nibble, or its digits would be read as operators. The 0 pushed holds
            // its place among the operands.
            ++i;
            while (i < data.size() && (static_cast<unsigned char>(data[i]) & 0x0f) != 0x0f && (static_cast<unsigned char>(data[i]) >> 4) != 0x0f) ++i;
            ++i;
            push(0);
        } else if (b0 >= 32 && b0 <= 246) {
            push(b0 - 139);
            ++i;
        } else if (b0 >= 247 && b0 <= 250) {
            // 247 0 is 108, the first value above the one-byte form's 107, and 250 255 is 3 * 256
            // + 255 + 108 = 1131. The next branch mirrors this for negatives.
            push((b0 - 247) * 256 + byte(1) + 108);
            i += 2;
        } else if (b0 >= 251 && b0 <= 254) {
            push(-(b0 - 251) * 256 - byte(1) - 108);
            i += 2;
        } else {
            ++i;
        }
    }
    return dict;
}

// The charset: a SID (name-keyed) or CID for each glyph after glyph 0.
std::vector<std::uint32_t> read_charset(Reader& reader, std::size_t at, std::size_t glyphs) {
    // Glyph 0 is not stored in the data, so its 0 is put in here and the ids that follow line up
    // with glyph numbers.
    std::vector<std::uint32_t> ids{0};
    std::uint32_t format = reader.number(at, 1);
    std::size_t pos = at + 1;
    while (ids.size() < glyphs && !reader.broken()) {
        if (format == 0) {
            ids.push_back(reader.number(pos, 2));
            pos += 2;
        } else if (format == 1 || format == 2) {
            std::uint32_t first = reader.number(pos, 2);
            // The count of ids after the first: 34 with 2 left gives 34, 35 and 36. The last range
            // is cut off at the glyph count.
            std::uint32_t left = reader.number(pos + 2, format == 1 ? 1 : 2);
            pos += format == 1 ? 3 : 4;
            for (std::uint32_t k = 0; k <= left && ids.size() < glyphs; ++k) ids.push_back(first + k);
        } else {
            break;
        }
    }
    return ids;
}

}  // namespace

std::optional<CffFont> read_cff(std::string_view data) {
    Reader reader(data);
    if (reader.number(0, 1) != 1) return std::nullopt;
    // The header's third byte is its own size, which is where the Name INDEX begins.
    Index names = read_index(reader, reader.number(2, 1));
    Index top = read_index(reader, names.end);
    Index strings = read_index(reader, top.end);
    if (reader.broken() || top.items.empty()) return std::nullopt;
    TopDict dict = read_top_dict(top.items.front());
    auto string_of = [&](std::uint32_t sid) -> std::string {
        // SIDs below standard_string_count are the predefined strings; the font's own follow, so a
        // SID equal to that count is item 0 of the String INDEX. One beyond both gives an empty
        // name.
        if (sid < standard_string_count) return std::string(standard_string(sid));
        sid -= standard_string_count;
        return sid < strings.items.size() ? std::string(strings.items[sid]) : std::string{};
    };
    CffFont font;
    std::size_t glyphs = 0;
    // Only the number of charstrings matters: it tells read_charset when to stop, as the charset
    // carries no length of its own.
    if (auto at = dict.offset(TopDict::char_strings)) glyphs = read_index(reader, *at).items.size();
    if (auto ros = dict.of(TopDict::ros); ros.present && ros.operands[0] >= 0 && ros.operands[1] >= 0) {
        font.cid_keyed = true;
        font.collection = string_of(static_cast<std::uint32_t>(ros.operands[0])) + "-" +
                          string_of(static_cast<std::uint32_t>(ros.operands[1]));
    }
    std::size_t charset_at = dict.offset(TopDict::charset).value_or(0);
    std::vector<std::uint32_t> ids;
    // Values 0 to 2 name predefined charsets, so only larger ones are places in the data.
    if (charset_at > 2) ids = read_charset(reader, charset_at, glyphs);
    else if (!font.cid_keyed && charset_at == 0)  // ISOAdobe: glyph n is SID n
        for (std::uint32_t gid = 0; gid < glyphs && gid < 229; ++gid) ids.push_back(gid);
    // For a CID-keyed font the ids are CIDs, not SIDs, so they must not go through string_of.
    if (font.cid_keyed) {
        font.glyph_cids = std::move(ids);
        return font;
    }
    for (std::uint32_t sid : ids) font.glyph_names.push_back(string_of(sid));
    std::size_t encoding_at = dict.offset(TopDict::encoding).value_or(0);
    // 0 and 1 likewise name predefined encodings, and 0, also taken when the entry is absent, is
    // the standard one.
    if (encoding_at == 0) {
        font.encoding = standard_encoding();
    } else if (encoding_at > 1) {
        std::uint32_t format = reader.number(encoding_at, 1);
        std::size_t pos = encoding_at + 1;
        std::uint32_t count = reader.number(pos, 1);
        ++pos;
        auto name_glyph = [&](std::uint32_t code, std::size_t gid) {
            if (code < 256 && gid < font.glyph_names.size()) font.encoding[code] = font.glyph_names[gid];
        };
        if ((format & 0x7f) == 0) {
            // The codes are listed from glyph 1 on, since glyph 0 has none. pos must then move
            // past them, because supplements are read from there.
            for (std::uint32_t k = 0; k < count; ++k) name_glyph(reader.number(pos + k, 1), k + 1);
            pos += count;
        } else if ((format & 0x7f) == 1) {
            std::size_t gid = 1;
            for (std::uint32_t k = 0; k < count; ++k, pos += 2) {
                // A range gives left + 1 codes to successive glyphs, and gid runs on across
                // ranges: 65 with 2 left, then 97 with 0, puts glyphs 1 to 3 at 65 to 67 and glyph
                // 4 at 97.
                std::uint32_t first = reader.number(pos, 1), left = reader.number(pos + 1, 1);
                for (std::uint32_t c = 0; c <= left; ++c) name_glyph(first + c, gid++);
            }
        }
        if (format & 0x80) {  // supplements: further codes for glyphs by name
            std::uint32_t supplements = reader.number(pos, 1);
            for (std::uint32_t k = 0; k < supplements; ++k) {
                // Each supplement is three bytes, a code and a two-byte SID. A one-byte code is
                // below 256, so it needs no range test as in name_glyph.
                std::uint32_t code = reader.number(pos + 1 + k * 3, 1);
                font.encoding[code] = string_of(reader.number(pos + 2 + k * 3, 2));
            }
        }
    }
    return font;
}

}  // namespace pagemill::pdf::fonts
