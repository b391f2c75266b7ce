/*
 * Hashes a whole message held in memory into a SHA-2 digest. One template does the padding, the
 * block loop and the output for both word widths; Narrow and Wide hand it the word type, round
 * constants and bit counts at compile time. The public functions differ only in the width,
 * starting state and output length they pass, and nothing is kept between calls.
 */
#include "crypto/sha2.h"

#include <array>
#include <cstdint>

namespace pagemill {
namespace {

constexpr std::array<std::uint32_t, 64> rounds256 = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01,
    0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
    0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147,
    0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08,
    0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
    0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint64_t, 80> rounds512 = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538, 0x59f111f1b605d019,
    0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe, 0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2,
    0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235, 0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3,
    0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65, 0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5,
    0x983e5152ee66dfab, 0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed, 0x53380d139d95b3df,
    0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b, 0xa2bfe8a14cf10364, 0xa81a664bbc423001,
    0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218, 0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8,
    0x19a4c116b8d2d0c8, 0x1e376c085141ab53, 0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb,
    0x5b9cca4f7763e373, 0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c, 0xd186b8c721c0c207,
    0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6, 0x113f9804bef90dae, 0x1b710b35131c471b,
    0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc, 0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a,
    0x5fcb6fab3ad6faec, 0x6c44198c4a475817,
};

// The two widths differ only in their constants and rotation counts.
struct Narrow {
    using Word = std::uint32_t;
    static constexpr const auto& rounds = rounds256;
    // The third count of small0 and small1 is a plain right shift, not a rotation; digest selects
    // that with the last argument of sigma.
    static constexpr int big0[3] = {2, 13, 22}, big1[3] = {6, 11, 25}, small0[3] = {7, 18, 3}, small1[3] = {17, 19, 10};
};
struct Wide {
    using Word = std::uint64_t;
    static constexpr const auto& rounds = rounds512;
    static constexpr int big0[3] = {28, 34, 39}, big1[3] = {14, 18, 41}, small0[3] = {1, 8, 7}, small1[3] = {19, 61, 6};
};

template <class Word>
Word rotate_right(Word x, int n) {
    // n must lie between 1 and the word width minus 1, since with 0 the left shift would be by the
    // full width, which is undefined. The rotations used run from 2 to 25 for Narrow and from 1 to
    // 61 for Wide.
    return (x >> n) | (x << (sizeof(Word) * 8 - n));
}

template <class Width>
std::string digest(std::string_view data, std::array<typename Width::Word, 8> state, std::size_t size) {
    using Word = typename Width::Word;
    constexpr std::size_t word_bytes = sizeof(Word), block = 16 * word_bytes;
    constexpr std::size_t rounds = Width::rounds.size();
    std::string padded(data);
    // The marker byte goes in even when the data already fill a block, so padding can spill into
    // one more. With 64-byte blocks, 3 bytes become 4, zeros take them to 56 and the length field
    // to 64; 56 bytes become 57, run on to 120 and end at 128.
    padded += '\x80';
    while (padded.size() % block != block - 2 * word_bytes) padded += '\0';
    std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
    // The length field is two words wide but the bit count fills only 8 bytes, so Wide gets 8 zero
    // bytes first and Narrow none.
    padded.append(2 * word_bytes - 8, '\0');
    for (int i = 7; i >= 0; --i) padded += static_cast<char>(bits >> (8 * i));
    std::array<Word, rounds> w;
    for (std::size_t at = 0; at < padded.size(); at += block) {
        for (std::size_t i = 0; i < 16; ++i) {
            Word value = 0;
            // Bytes join most significant first. The cast keeps a byte of 0x80 or more from being
            // sign-extended where char is signed, which would set the bits above it.
            for (std::size_t b = 0; b < word_bytes; ++b) value = (value << 8) | static_cast<unsigned char>(padded[at + i * word_bytes + b]);
            w[i] = value;
        }
        auto sigma = [](Word x, const int (&r)[3], bool shift) {
            return rotate_right(x, r[0]) ^ rotate_right(x, r[1]) ^ (shift ? x >> r[2] : rotate_right(x, r[2]));
        };
        for (std::size_t i = 16; i < rounds; ++i)
            w[i] = sigma(w[i - 2], Width::small1, true) + w[i - 7] + sigma(w[i - 15], Width::small0, true) + w[i - 16];
        // These are copies, not references: state must keep its value from before this block for
        // the additions after the rounds.
        auto [a, b, c, d, e, f, g, h] = state;
        for (std::size_t i = 0; i < rounds; ++i) {
            Word t1 = h + sigma(e, Width::big1, false) + ((e & f) ^ (~e & g)) + Width::rounds[i] + w[i];
            Word t2 = sigma(a, Width::big0, false) + ((a & b) ^ (a & c) ^ (b & c));
            // Going from h down to a lets each variable take its neighbour's old value; t1 and t2
            // come first because they need the values from before the shift.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        const Word add[8] = {a, b, c, d, e, f, g, h};
        for (int i = 0; i < 8; ++i) state[i] += add[i];
    }
    std::string out;
    for (Word word : state)
        for (int b = static_cast<int>(word_bytes) - 1; b >= 0; --b) out += static_cast<char>(word >> (8 * b));
    // Cuts 64 bytes to 48 for SHA-384; the other digests already have their size.
    out.resize(size);
    return out;
}

}  // namespace

std::string sha256(std::string_view data) {
    return digest<Narrow>(data, {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}, 32);
}

// The separate starting state makes this differ from the first 48 bytes of sha512, though the
// rounds are the same.
std::string sha384(std::string_view data) {
    return digest<Wide>(data,
                        {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17, 0x152fecd8f70e5939, 0x67332667ffc00b31,
                         0x8eb44a8768581511, 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4},
                        48);
}

std::string sha512(std::string_view data) {
    return digest<Wide>(data,
                        {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1, 0x510e527fade682d1,
                         0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179},
                        64);
}

}  // namespace pagemill
