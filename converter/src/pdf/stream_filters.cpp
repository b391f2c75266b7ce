/*
 * Turns the encoded bytes of a PDF stream back into plain ones and then undoes the row prediction
 * that may lie beneath. filter_kind sorts a filter's name into the decoder it needs; predictor_of
 * reads the layout that undo_predictor applies to the decoded bytes, so it has to come after the
 * filter. Results are an Inflated, in which bytes and an error can stand together. LZW and
 * run-length data write through a BoundedOutput, which draws on the InflateBudget shared between
 * streams, while the ASCII decoders and the predictor take no limit.
 */
#include "pdf/stream_filters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "errors.h"

namespace pagemill::pdf {
namespace {

// Output bounded by a limit and the document's budget, charged when taken.
class BoundedOutput {
public:
    // Taking the smaller bound here keeps the subtraction in finish from wrapping below zero,
    // provided nothing else draws on the same budget while this object is in use.
    BoundedOutput(std::size_t limit, InflateBudget& budget) : limit_(std::min(limit, budget.remaining)), budget_(budget) {}

    // False (and nothing added) when the bytes would go over the bound.
    bool append(std::string_view bytes) {
        // Reaching the bound exactly is allowed: with a limit of 10 and 8 bytes held, 2 more fit
        // and 3 do not.
        if (out_.size() + bytes.size() > limit_) return false;
        out_ += bytes;
        return true;
    }
    bool append(std::size_t count, char c) {
        if (out_.size() + count > limit_) return false;
        out_.append(count, c);
        return true;
    }
    std::string& data() { return out_; }

    // Charges the budget for the bytes kept, even when an error goes with them. The size must be
    // read before out_ is moved from.
    Inflated finish(std::optional<Error> error) {
        budget_.remaining -= out_.size();
        return {std::move(out_), std::move(error)};
    }
    // Unlike finish, this drops what was decoded and leaves the budget uncharged, so the caller
    // gets the error alone.
    Inflated over(const char* message) {
        out_.clear();
        return {{}, resource_limit(message)};
    }

private:
    std::string out_;
    std::size_t limit_;
    InflateBudget& budget_;
};

// Picks the neighbour closest to left + up - up_left, with ties going to left, then up. For left
// 10, up 20 and up_left 12 the estimate is 18, the distances are 8, 2 and 6, and up wins.
int paeth(int left, int up, int up_left) {
    int p = left + up - up_left;
    int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - up_left);
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : up_left;
}

// TIFF's horizontal differencing undone on one row of components of any width.
void undo_tiff_row(std::string& row, const Predictor& p) {
    const int bits = p.bits_per_component;
    if (bits == 8) {
        // Runs left to right in place, because each byte adds the already restored byte of the
        // same colour one pixel back. The first pixel is stored as it is.
        for (std::size_t i = static_cast<std::size_t>(p.colors); i < row.size(); ++i)
            row[i] = static_cast<char>(row[i] + row[i - static_cast<std::size_t>(p.colors)]);
        return;
    }
    // Components packed into bits, or 16-bit big-endian.
    const std::size_t count = static_cast<std::size_t>(p.columns) * static_cast<std::size_t>(p.colors);
    const std::uint32_t mask = bits >= 32 ? 0xffffffffu : (1u << bits) - 1;
    // Reads component i from its highest bit down, so one loop serves every packed width: at 4
    // bits, component 3 starts at bit 12, the low half of byte 1.
    auto get = [&](std::size_t i) {
        std::uint32_t value = 0;
        std::size_t bit = i * static_cast<std::size_t>(bits);
        for (int b = 0; b < bits; ++b, ++bit)
            value = (value << 1) | ((static_cast<unsigned char>(row[bit / 8]) >> (7 - bit % 8)) & 1u);
        return value;
    };
    // Starts just past the component's last bit and walks back, since value gives up its lowest
    // bit first. The other bits of each byte belong to neighbours and are kept.
    auto set = [&](std::size_t i, std::uint32_t value) {
        std::size_t bit = i * static_cast<std::size_t>(bits) + static_cast<std::size_t>(bits);
        for (int b = 0; b < bits; ++b, value >>= 1) {
            --bit;
            auto& byte = reinterpret_cast<unsigned char&>(row[bit / 8]);
            byte = static_cast<unsigned char>((byte & ~(1u << (7 - bit % 8))) | ((value & 1u) << (7 - bit % 8)));
        }
    };
    // The second condition stops at the last component that lies wholly inside a shortened row.
    // Sums wrap at the component's width: at 4 bits, 9 + 12 = 21 becomes 5.
    for (std::size_t i = static_cast<std::size_t>(p.colors); i < count && (i + 1) * static_cast<std::size_t>(bits) <= row.size() * 8; ++i)
        set(i, (get(i) + get(i - static_cast<std::size_t>(p.colors))) & mask);
}

}  // namespace

Inflated decode_ascii_hex(std::string_view data) {
    // Without a '>' find gives npos, and substr then takes all of the data.
    std::string_view digits = data.substr(0, data.find('>'));
    auto bad = std::find_if(digits.begin(), digits.end(), [](char c) { return !is_pdf_space(c) && hex_digit(c) < 0; });
    std::string out = hex_bytes(digits.substr(0, static_cast<std::size_t>(bad - digits.begin())));
    if (bad != digits.end()) return {std::move(out), malformed("pdf: not a hexadecimal digit in an ASCIIHex stream")};
    return {std::move(out), std::nullopt};
}

Inflated decode_ascii85(std::string_view data) {
    std::string out;
    out.reserve(data.size() / 5 * 4 + 4);
    // Digits of the group being read; count says how many are valid, and older digits stay behind
    // it until overwritten.
    std::array<std::uint32_t, 5> group{};
    std::size_t count = 0;
    // Writes the group's highest bytes first. The sum needs 64 bits, as five digits can reach 85^5
    // - 1, which is more than 32 bits hold.
    auto emit = [&](std::size_t bytes) {
        std::uint64_t value = 0;
        for (std::uint32_t digit : group) value = value * 85 + digit;
        for (std::size_t i = 0; i < bytes; ++i) out += static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    std::size_t at = 0;
    // '<' is itself a valid digit and '~' ends the data, so an opening mark left in place would
    // read as a lone digit.
    if (data.substr(0, 2) == "<~") at = 2;
    for (; at < data.size(); ++at) {
        char c = data[at];
        if (c == '~') break;
        if (is_pdf_space(c)) continue;
        // 'z' is short for four zero bytes only between groups; inside one it falls through to the
        // digit check and is refused, being above 'u'.
        if (c == 'z' && count == 0) {
            out.append(4, '\0');
            continue;
        }
        if (c < '!' || c > 'u') return {std::move(out), malformed("pdf: not an ASCII85 digit")};
        group[count++] = static_cast<std::uint32_t>(c - '!');
        if (count == 5) {
            // Five digits above 2^32 - 1 are no group of four bytes.
            std::uint64_t value = 0;
            for (std::uint32_t digit : group) value = value * 85 + digit;
            if (value > 0xffffffffull) return {std::move(out), malformed("pdf: an ASCII85 group out of range")};
            emit(4);
            count = 0;
        }
    }
    // A last group of n digits stands for n - 1 bytes, padded with the highest digit.
    if (count == 1) return {std::move(out), malformed("pdf: an ASCII85 stream ends in a lone digit")};
    if (count > 1) {
        // "9j" gives digits 24 and 73; padded with three 84s they make 1298260249, whose top byte
        // is 77, so one byte 'M' comes out.
        for (std::size_t i = count; i < 5; ++i) group[i] = 84;
        emit(count - 1);
    }
    return {std::move(out), std::nullopt};
}

Inflated decode_lzw(std::string_view data, bool early_change, std::size_t limit, InflateBudget& budget) {
    constexpr int clear = 256, end = 257;
    constexpr std::size_t table_size = 4096;
    // Each entry is its prefix's entry and its last byte; its text is spelled backwards.
    std::array<std::uint16_t, table_size> prefix{};
    std::array<std::uint8_t, table_size> last{};
    std::array<std::uint16_t, table_size> length{};
    for (int i = 0; i < 256; ++i) {
        last[i] = static_cast<std::uint8_t>(i);
        length[i] = 1;
    }
    BoundedOutput out(limit, budget);
    std::size_t next = 258;
    int width = 9;
    int previous = -1;
    std::uint32_t bits = 0;
    int held = 0;
    std::string spelled;
    // Follows the prefix links from the last byte to the first, so the length must be known
    // beforehand to fill the string from its end.
    auto spell = [&](int code) {
        spelled.resize(length[code]);
        for (std::size_t i = length[code]; i-- > 0;) {
            spelled[i] = static_cast<char>(last[code]);
            code = prefix[code];
        }
    };
    for (std::size_t at = 0;;) {
        // At most 11 bits are left over before a byte is added, so held stays below 32. Bits
        // already used remain above the held ones until the mask below removes them.
        while (held < width && at < data.size()) {
            bits = (bits << 8) | static_cast<unsigned char>(data[at++]);
            held += 8;
        }
        if (held < width) break;  // the data ends without its end code
        int code = static_cast<int>((bits >> (held - width)) & ((1u << width) - 1));
        held -= width;
        if (code == end) break;
        if (code == clear) {
            next = 258;
            width = 9;
            previous = -1;
            continue;
        }
        // The first code at the start or after a clear has no predecessor, so it must be a plain
        // byte and defines no entry.
        if (previous < 0) {
            if (code > 255) return out.finish(malformed("pdf: an LZW stream begins with an unknown code"));
            spell(code);
        } else if (static_cast<std::size_t>(code) < next) {
            spell(code);
            // A full table takes no more entries, but its codes go on decoding at 12 bits until a
            // clear. The new entry is the previous text plus the first byte of this one, so spell
            // has to run first.
            if (next < table_size) {
                prefix[next] = static_cast<std::uint16_t>(previous);
                last[next] = static_cast<std::uint8_t>(spelled[0]);
                length[next] = static_cast<std::uint16_t>(length[previous] + 1);
                ++next;
            }
        } else if (static_cast<std::size_t>(code) == next && next < table_size) {
            // The code being defined: the previous text and its own first byte.
            spell(previous);
            // Codes 97 and 258 right after a clear show the case: 258 is not defined yet, so it
            // becomes "a" plus "a", and "aaa" is written in all.
            char first = spelled[0];
            prefix[next] = static_cast<std::uint16_t>(previous);
            last[next] = static_cast<std::uint8_t>(first);
            length[next] = static_cast<std::uint16_t>(length[previous] + 1);
            ++next;
            spelled += first;
        } else {
            return out.finish(malformed("pdf: an unknown LZW code"));
        }
        if (!out.append(spelled)) return out.over("pdf: an LZW stream decodes over the limit");
        previous = code;
        // With early change the width becomes 10 once next is 511, otherwise once it is 512. A
        // switch at the wrong code would misalign all the bits that follow.
        const std::size_t grow = early_change ? next + 1 : next;
        if (grow >= 2048) width = 12;
        else if (grow >= 1024) width = 11;
        else if (grow >= 512) width = 10;
        else width = 9;
    }
    return out.finish(std::nullopt);
}

Inflated decode_run_length(std::string_view data, std::size_t limit, InflateBudget& budget) {
    BoundedOutput out(limit, budget);
    for (std::size_t at = 0; at < data.size();) {
        auto run = static_cast<unsigned char>(data[at++]);
        if (run == 128) break;
        bool fits = true;
        if (run < 128) {
            // A run byte below 128 copies one byte more than its value, cut to what the data still
            // holds.
            std::size_t count = std::min<std::size_t>(run + 1u, data.size() - at);
            fits = out.append(data.substr(at, count));
            at += count;
        } else if (at < data.size()) {
            // 254 repeats the next byte 3 times, 129 repeats it 128 times. A run byte with nothing
            // after it adds nothing.
            fits = out.append(257u - run, data[at++]);
        }
        if (!fits) return out.over("pdf: a RunLength stream decodes over the limit");
    }
    return out.finish(std::nullopt);
}

Predictor predictor_of(const Dict& params) {
    // A missing key or a value that is no number gives the fallback; a fraction is cut towards
    // zero.
    auto integer = [&](const char* key, int fallback) {
        auto found = params.find(key);
        if (found == params.end() || !found->second.number()) return fallback;
        return static_cast<int>(*found->second.number());
    };
    Predictor p{integer("Predictor", 1), integer("Colors", 1), integer("BitsPerComponent", 8), integer("Columns", 1)};
    // Values out of range fall back to those of the plainest layout rather than read nothing.
    if (p.colors < 1 || p.colors > 32) p.colors = 1;
    if (p.bits_per_component != 1 && p.bits_per_component != 2 && p.bits_per_component != 4 && p.bits_per_component != 8 &&
        p.bits_per_component != 16)
        p.bits_per_component = 8;
    // A zero here, or in the other two sizes, would make row_size 0, and the TIFF loop in
    // undo_predictor would never advance.
    if (p.columns < 1 || p.columns > (1 << 24)) p.columns = 1;
    return p;
}

Inflated undo_predictor(std::string data, const Predictor& p) {
    if (p.kind != 2 && p.kind < 10) return {std::move(data), std::nullopt};
    const std::size_t pixel_bits = static_cast<std::size_t>(p.colors) * static_cast<std::size_t>(p.bits_per_component);
    const std::size_t row_size = (pixel_bits * static_cast<std::size_t>(p.columns) + 7) / 8;
    if (p.kind == 2) {
        for (std::size_t at = 0; at < data.size(); at += row_size) {
            std::string row = data.substr(at, row_size);
            undo_tiff_row(row, p);
            data.replace(at, row.size(), row);
        }
        return {std::move(data), std::nullopt};
    }
    // PNG: each row begins with the byte that names its filter.
    const std::size_t step = std::max<std::size_t>(1, pixel_bits / 8);
    std::string out;
    out.reserve(data.size());
    // The row above the first one counts as zeros.
    std::string up(row_size, '\0');
    for (std::size_t at = 0; at < data.size(); at += row_size + 1) {
        int type = static_cast<unsigned char>(data[at]);
        std::string row = data.substr(at + 1, row_size);
        auto byte = [](const std::string& s, std::size_t i) { return static_cast<int>(static_cast<unsigned char>(s[i])); };
        for (std::size_t i = 0; i < row.size(); ++i) {
            int left = i >= step ? byte(row, i - step) : 0;
            int above = byte(up, i);
            int above_left = i >= step ? byte(up, i - step) : 0;
            int value = byte(row, i);
            switch (type) {
                case 0: break;
                case 1: value += left; break;
                case 2: value += above; break;
                case 3: value += (left + above) / 2; break;
                case 4: value += paeth(left, above, above_left); break;
                default: return {std::move(out), malformed("pdf: an unknown PNG predictor")};
            }
            // Stored back at once because later bytes of the row read it as left. Sums wrap at
            // 256: 200 + 100 becomes 44.
            row[i] = static_cast<char>(value & 0xff);
        }
        out += row;
        // The filters work on restored bytes, so the finished row, not the encoded one, becomes
        // the row above.
        std::copy(row.begin(), row.end(), up.begin());
    }
    return {std::move(out), std::nullopt};
}

FilterKind filter_kind(std::string_view name) {
    // Names match exactly, case included and without a leading slash; anything else ends as
    // unknown.
    if (name == "ASCIIHexDecode" || name == "AHx") return FilterKind::ascii_hex;
    if (name == "ASCII85Decode" || name == "A85") return FilterKind::ascii85;
    if (name == "LZWDecode" || name == "LZW") return FilterKind::lzw;
    if (name == "RunLengthDecode" || name == "RL") return FilterKind::run_length;
    if (name == "FlateDecode" || name == "Fl") return FilterKind::flate;
    if (name == "DCTDecode" || name == "DCT" || name == "JPXDecode" || name == "CCITTFaxDecode" || name == "CCF" ||
        name == "JBIG2Decode")
        return FilterKind::image;
    return FilterKind::unknown;
}

}  // namespace pagemill::pdf
