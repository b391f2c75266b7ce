// SipHash-1-3 (one compression round, three finalisation rounds) in its
// 128-bit form: the keyed hash behind the asset table's perfect hash.
#include <webshell/assets.h>

#include <bit>

namespace webshell {
namespace {

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    // The order of the steps is part of the algorithm. Any change gives other hashes, and lookups
    // in a table built with the old ones would miss.
    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void compress(std::uint64_t m) {
        v3 ^= m;
        round();
        v0 ^= m;
    }

    std::uint64_t finalize() {
        round();
        round();
        round();
        return v0 ^ v1 ^ v2 ^ v3;
    }
};

// Builds the word byte by byte, lowest first, so the result is the same on any byte order. With n
// = 0 it is 0, and n must not exceed 8.
std::uint64_t load_le64(const std::uint8_t* p, std::size_t n) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t{p[i]} << (8 * i);
    return word;
}

}  // namespace

std::array<std::uint64_t, 2> siphash13_128(std::uint64_t k0, std::uint64_t k1,
                                            std::span<const std::uint8_t> message) {
    SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL,
               k0 ^ 0x6c7967656e657261ULL, k1 ^ 0x7465646279746573ULL};
    s.v1 ^= 0xee;

    const std::size_t whole = message.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) s.compress(load_le64(message.data() + i, 8));
    // The last word holds the 0 to 7 bytes left over, with the length modulo 256 in its top byte.
    // A 10-byte message has whole = 8, two bytes here and 10 in the top byte.
    const std::uint64_t last = load_le64(message.data() + whole, message.size() - whole) |
                               (std::uint64_t{message.size() & 0xff} << 56);
    s.compress(last);

    s.v2 ^= 0xee;
    const std::uint64_t h1 = s.finalize();
    // The second half continues from the state the first one left, so the two finalize calls
    // cannot be swapped.
    s.v1 ^= 0xdd;
    const std::uint64_t h2 = s.finalize();
    return {h1, h2};
}

}  // namespace webshell
