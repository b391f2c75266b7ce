/*
 * Decompresses deflate data into a string, bounded by the caller's limit and by a budget shared
 * between calls. A run goes block by block: stored blocks are copied, while the fixed and dynamic
 * kinds only differ in how they get their Huffman tables and then share one decoding loop. That
 * loop emits literals and copies from earlier output, which is kept whole across blocks. Errors
 * travel as optionals, empty for success. The raw and zlib entry points use the same decoder and
 * differ in the header check and in what they do with partial output.
 */
#include "containers/inflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "errors.h"

namespace pagemill {
namespace {

constexpr int max_bits = 15;

// Hands out bits starting from the lowest of each byte. Bytes are loaded only when needed, so
// fewer than eight bits are left over after a successful read, and align relies on that.
class BitReader {
public:
    explicit BitReader(Bytes data) : data_(data) {}

    // -1 once the input is exhausted.
    int bits(int count) {
        // With nothing buffered, asking for 3 bits of 0xb5 gives 5 and leaves 22 in five bits.
        // Asking for 0 bits gives 0 without touching the input, which symbols without extra bits
        // depend on.
        while (have_ < count) {
            if (pos_ >= data_.size()) return -1;
            buffer_ |= std::uint32_t{data_[pos_++]} << have_;
            have_ += 8;
        }
        int value = static_cast<int>(buffer_ & ((1u << count) - 1));
        buffer_ >>= count;
        have_ -= count;
        return value;
    }

    // What is buffered is the tail of a byte already passed, so clearing it leaves pos_ on the
    // next whole byte.
    void align() {
        buffer_ = 0;
        have_ = 0;
    }

    // Moves by whole bytes and ignores the buffer, so call align first.
    void skip(std::size_t n) { pos_ += n; }
    Bytes rest() const { return data_.subspan(pos_); }

private:
    Bytes data_;
    std::size_t pos_ = 0;
    std::uint32_t buffer_ = 0;
    int have_ = 0;
};

// A canonical Huffman code as counts per length and symbols in code order.
struct Huffman {
    // Slot 0 counts the symbols that have no code.
    std::array<std::uint16_t, max_bits + 1> count{};
    std::array<std::uint16_t, 320> symbol{};
};

// False when the lengths over-subscribe the code.
bool build(Huffman& h, const std::uint8_t* lengths, int n) {
    // Each length serves as an index into count, so it must not exceed max_bits.
    h.count.fill(0);
    for (int i = 0; i < n; ++i) ++h.count[lengths[i]];
    // A table without codes is accepted: a block made of literals alone needs no distances.
    // Decoding with it gives -1.
    if (h.count[0] == n) return true;
    // Tracks the codes still free at each length. Lengths 1, 2, 2 leave 1 and then 0; lengths 1,
    // 1, 1 drop to -1 and are refused. Codes left over at the end are accepted.
    int left = 1;
    for (int len = 1; len <= max_bits; ++len) {
        left <<= 1;
        left -= h.count[len];
        if (left < 0) return false;
    }
    std::array<std::uint16_t, max_bits + 1> offs{};
    // Finds where each length's symbols begin, so that they end up sorted by length and then by
    // value. Lengths 2, 1, 2 for symbols 0, 1, 2 give the order 1, 0, 2.
    for (int len = 1; len < max_bits; ++len) offs[len + 1] = offs[len] + h.count[len];
    for (int i = 0; i < n; ++i)
        if (lengths[i] != 0) h.symbol[offs[lengths[i]]++] = static_cast<std::uint16_t>(i);
    return true;
}

// The next symbol, or -1 for exhausted input or an unused code.
int decode(BitReader& in, const Huffman& h) {
    // Code bits arrive highest first, unlike other fields, so they are read singly. Here first is
    // the lowest code of the current length and index the place of its symbol. With the order 1,
    // 0, 2 from build's example, bits 1 and 1 make code 3 at length 2, where first is 2 and index
    // is 1, giving symbol[2] = 2.
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= max_bits; ++len) {
        int bit = in.bits(1);
        if (bit < 0) return -1;
        code |= bit;
        int count = h.count[len];
        if (code - count < first) return h.symbol[index + (code - first)];
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    return -1;
}

// Indexed by symbol minus 257. Symbol 265 has base 11 and one extra bit, so it means a length of
// 11 or 12.
constexpr std::array<std::uint16_t, 29> length_base{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> length_extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance symbol 4 has base 5 and one extra bit, so it means 5 or 6 bytes back.
constexpr std::array<std::uint16_t, 30> dist_base{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                  33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> dist_extra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Inflater {
public:
    Inflater(Bytes data, std::size_t limit, InflateBudget& budget)
        : in_(data), limit_(std::min(limit, budget.remaining)), budget_(budget) {}

    // Decodes until the last block ends or an error stops it; the output so far is kept.
    std::optional<Error> run() {
        std::optional<Error> failed;
        for (;;) {
            int last = in_.bits(1);
            int type = in_.bits(2);
            if (last < 0 || type < 0) failed = truncated();
            else if (type == 0) failed = stored();
            else if (type == 1) failed = fixed();
            else if (type == 2) failed = dynamic();
            else failed = malformed("deflate: reserved block type");
            if (failed || last == 1) break;
        }
        // Charged on failure too, so broken streams also use up the budget. The subtraction cannot
        // wrap, because room keeps the output within limit_, which started no higher than the
        // budget.
        budget_.remaining -= out_.size();
        return failed;
    }

    std::string take() { return std::move(out_); }

private:
    Error truncated() const { return malformed("deflate: data ends early"); }

    // Must be asked before each append; it is what holds the output to the limit.
    std::optional<Error> room(std::size_t more) const {
        if (out_.size() + more > limit_) return resource_limit("deflate: output over the limit");
        return std::nullopt;
    }

    std::optional<Error> stored() {
        in_.align();
        Bytes rest = in_.rest();
        if (rest.size() < 4) return truncated();
        std::size_t len = rest[0] | (rest[1] << 8);
        std::size_t nlen = rest[2] | (rest[3] << 8);
        // The second field is the complement of the first: a length of 5 pairs with 0xfffa.
        if (len != (~nlen & 0xffff)) return malformed("deflate: stored length check");
        if (rest.size() < 4 + len) return truncated();
        if (auto full = room(len)) return full;
        out_.append(reinterpret_cast<const char*>(rest.data() + 4), len);
        // rest only looked ahead, so the reader has to step over the four length bytes and the
        // data before the next block.
        in_.skip(4 + len);
        return std::nullopt;
    }

    std::optional<Error> codes(const Huffman& lit, const Huffman& dist) {
        for (;;) {
            int symbol = decode(in_, lit);
            if (symbol < 0) return truncated();
            if (symbol < 256) {
                if (auto full = room(1)) return full;
                out_.push_back(static_cast<char>(symbol));
                continue;
            }
            if (symbol == 256) return std::nullopt;
            symbol -= 257;
            // The fixed table also has codes for symbols 286 and 287, which have no length and
            // would index past the tables.
            if (symbol >= 29) return malformed("deflate: bad length code");
            int extra = in_.bits(length_extra[symbol]);
            if (extra < 0) return truncated();
            std::size_t len = length_base[symbol] + extra;
            int dsym = decode(in_, dist);
            if (dsym < 0) return truncated();
            if (dsym >= 30) return malformed("deflate: bad distance code");
            int dextra = in_.bits(dist_extra[dsym]);
            if (dextra < 0) return truncated();
            std::size_t distance = dist_base[dsym] + dextra;
            // Distances may reach into earlier blocks, since out_ holds everything decoded so far.
            if (distance > out_.size()) return malformed("deflate: distance before the start");
            if (auto full = room(len)) return full;
            std::size_t from = out_.size() - distance;
            // Source and destination may overlap: distance 1 with length 5 after an "a" appends
            // "aaaaa", reading bytes this loop has just written. Indexing also survives the string
            // moving as it grows.
            for (std::size_t i = 0; i < len; ++i) out_.push_back(out_[from + i]);
        }
    }

    std::optional<Error> fixed() {
        // Built once, on first use, and shared by later fixed blocks. The second build reuses the
        // front of the same array.
        static const auto tables = [] {
            std::array<std::uint8_t, 320> lengths{};
            int i = 0;
            for (; i < 144; ++i) lengths[i] = 8;
            for (; i < 256; ++i) lengths[i] = 9;
            for (; i < 280; ++i) lengths[i] = 7;
            for (; i < 288; ++i) lengths[i] = 8;
            std::pair<Huffman, Huffman> t;
            build(t.first, lengths.data(), 288);
            for (i = 0; i < 30; ++i) lengths[i] = 5;
            build(t.second, lengths.data(), 30);
            return t;
        }();
        return codes(tables.first, tables.second);
    }

    std::optional<Error> dynamic() {
        // The lengths arrive in this order, with the rarer ones last so that a block can leave
        // them out; those not sent stay zero.
        static constexpr std::array<std::uint8_t, 19> order{16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
        int nlen = in_.bits(5), ndist = in_.bits(5), ncode = in_.bits(4);
        if (nlen < 0 || ndist < 0 || ncode < 0) return truncated();
        // Counts are stored less their minimum, so the literal table reaches at least symbol 256,
        // the end of the block.
        nlen += 257;
        ndist += 1;
        ncode += 4;
        if (nlen > 286 || ndist > 30) return malformed("deflate: too many codes");
        // Serves twice: first for the 19 lengths of the code that packs the others, then, once
        // lencode is built, for the literal and distance lengths, which overwrite them.
        std::array<std::uint8_t, 320> lengths{};
        for (int i = 0; i < ncode; ++i) {
            int len = in_.bits(3);
            if (len < 0) return truncated();
            lengths[order[i]] = static_cast<std::uint8_t>(len);
        }
        Huffman lencode;
        if (!build(lencode, lengths.data(), 19)) return malformed("deflate: bad code lengths");
        int index = 0;
        // Literal and distance lengths form one sequence, and a repeat may run from the first into
        // the second.
        while (index < nlen + ndist) {
            int symbol = decode(in_, lencode);
            if (symbol < 0) return truncated();
            if (symbol < 16) {
                lengths[index++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            int repeat;
            std::uint8_t value = 0;
            // Symbol 16 repeats the previous length, so extra bits of 2 give 5 copies; the two
            // others write runs of zeros.
            if (symbol == 16) {
                if (index == 0) return malformed("deflate: repeat with no length");
                value = lengths[index - 1];
                repeat = 3 + in_.bits(2);
            } else if (symbol == 17) {
                repeat = 3 + in_.bits(3);
            } else {
                repeat = 11 + in_.bits(7);
            }
            if (repeat < 3) return truncated();
            // Keeps writes within 286 + 30 = 316 entries, inside the array of 320.
            if (index + repeat > nlen + ndist) return malformed("deflate: too many lengths");
            while (repeat-- > 0) lengths[index++] = value;
        }
        if (lengths[256] == 0) return malformed("deflate: no end-of-block code");
        Huffman lit, dist;
        if (!build(lit, lengths.data(), nlen)) return malformed("deflate: bad literal code");
        if (!build(dist, lengths.data() + nlen, ndist)) return malformed("deflate: bad distance code");
        return codes(lit, dist);
    }

    BitReader in_;
    std::size_t limit_;
    InflateBudget& budget_;
    std::string out_;
};

}  // namespace

Result<std::string> inflate_raw(Bytes data, std::size_t limit, InflateBudget& budget) {
    Inflater inflater(data, limit, budget);
    if (auto failed = inflater.run()) return *failed;
    return inflater.take();
}

namespace {

std::optional<Error> zlib_header_error(Bytes data) {
    if (data.size() < 2) return malformed("zlib: no header");
    // The low four bits name the method, 8 for deflate, and both bytes read as one big-endian
    // number must divide by 31: 0x78 0x9c is 30876, or 31 * 996.
    if ((data[0] & 0x0f) != 8 || ((data[0] << 8) | data[1]) % 31 != 0) return malformed("zlib: bad header");
    if (data[1] & 0x20) return unsupported("zlib: preset dictionary");
    return std::nullopt;
}

}  // namespace

Result<std::string> inflate_zlib(Bytes data, std::size_t limit, InflateBudget& budget) {
    if (auto bad = zlib_header_error(data)) return *bad;
    // Decoding stops after the last block, so the checksum behind it is not looked at.
    return inflate_raw(data.subspan(2), limit, budget);
}

Inflated inflate_zlib_prefix(Bytes data, std::size_t limit, InflateBudget& budget) {
    if (auto bad = zlib_header_error(data)) return {{}, bad};
    Inflater inflater(data.subspan(2), limit, budget);
    auto failed = inflater.run();
    if (failed && failed->code == ErrorCode::resourceLimit) return {{}, failed};
    return {inflater.take(), failed};
}

}  // namespace pagemill
