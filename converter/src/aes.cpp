/*
 * Encrypts and decrypts 16-byte AES blocks and chains them in CBC mode. The substitution tables
 * are computed at compile time, and the constructor expands the key into round keys that both
 * directions only read, so one object can serve many calls. The CBC functions work on whole blocks
 * and neither add nor strip padding.
 */
#include "aes.h"

#include <algorithm>

namespace pagemill {
namespace {

// Doubles in GF(2^8): when the top bit is shifted out, 0x1b folds it back in, so 0x80 becomes
// 0x1b.
constexpr std::uint8_t xtime(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

// The substitution box: the multiplicative inverse in GF(2^8) through the affine map.
constexpr std::array<std::uint8_t, 256> make_sbox() {
    std::array<std::uint8_t, 256> box{};
    std::uint8_t p = 1, q = 1;
    // Repeated multiplication by 3 visits all 255 nonzero values, and q stays the inverse of p
    // throughout. The first pass gives p = 3 and q = 0xf6.
    do {
        p = static_cast<std::uint8_t>(p ^ xtime(p));  // p times 3
        q = static_cast<std::uint8_t>(q ^ (q << 1));  // q divided by 3
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if (q & 0x80) q ^= 0x09;
        auto rotl = [](std::uint8_t x, int n) { return static_cast<std::uint8_t>((x << n) | (x >> (8 - n))); };
        box[p] = static_cast<std::uint8_t>(q ^ rotl(q, 1) ^ rotl(q, 2) ^ rotl(q, 3) ^ rotl(q, 4) ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and the loop does not reach it, so its entry is the affine constant
    // alone.
    box[0] = 0x63;
    return box;
}

constexpr std::array<std::uint8_t, 256> sbox = make_sbox();

constexpr std::array<std::uint8_t, 256> make_inverse_sbox() {
    std::array<std::uint8_t, 256> inverse{};
    // The box is a permutation, so each entry is filled exactly once.
    for (int i = 0; i < 256; ++i) inverse[sbox[i]] = static_cast<std::uint8_t>(i);
    return inverse;
}

constexpr std::array<std::uint8_t, 256> inverse_sbox = make_inverse_sbox();

// The state is column-major: byte r + 4 c is row r of column c.
void shift_rows(AesBlock& s) {
    // Reads come from a copy because the writes overwrite bytes that are still needed. Row r moves
    // left by r columns, so s[1] takes t[5]; row 0 stays.
    AesBlock t = s;
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r < 4; ++r) s[r + 4 * c] = t[r + 4 * ((c + r) % 4)];
}

void inverse_shift_rows(AesBlock& s) {
    AesBlock t = s;
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r < 4; ++r) s[r + 4 * ((c + r) % 4)] = t[r + 4 * c];
}

void mix_columns(AesBlock& s) {
    for (int c = 0; c < 4; ++c) {
        std::uint8_t* col = &s[4 * c];
        // Both are taken before the loop changes the column: the last row needs the old first
        // byte. Each byte becomes 2a ^ 3b ^ c ^ d, where b is the next one down, so a column of
        // four equal bytes is unchanged.
        std::uint8_t all = col[0] ^ col[1] ^ col[2] ^ col[3], first = col[0];
        for (int r = 0; r < 4; ++r) col[r] ^= all ^ xtime(col[r] ^ (r == 3 ? first : col[r + 1]));
    }
}

// The inverse mix is the mix after a step that folds in the columns' opposite bytes.
void inverse_mix_columns(AesBlock& s) {
    for (int c = 0; c < 4; ++c) {
        std::uint8_t* col = &s[4 * c];
        // Adding four times the opposite pairs turns the factors 2, 3, 1, 1 of the plain mix into
        // 14, 11, 13, 9.
        std::uint8_t u = xtime(xtime(col[0] ^ col[2])), v = xtime(xtime(col[1] ^ col[3]));
        col[0] ^= u;
        col[1] ^= v;
        col[2] ^= u;
        col[3] ^= v;
    }
    mix_columns(s);
}

template <std::size_t N>
void substitute(AesBlock& s, const std::array<std::uint8_t, N>& box) {
    for (auto& b : s) b = box[b];
}

}  // namespace

// A 32-byte key gives 14 rounds. Any other is read as a 16-byte key with 10 rounds, so it must
// hold at least 16 bytes.
Aes::Aes(std::string_view key) : rounds_(key.size() == 32 ? 14 : 10) {
    const std::size_t words = key.size() == 32 ? 8 : 4;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(key.data()), 4 * words, round_keys_.begin());
    std::uint8_t rcon = 1;
    // One 4-word key per round and one before the first: 44 words for 10 rounds, 60 for 14.
    for (std::size_t i = words; i < 4 * (static_cast<std::size_t>(rounds_) + 1); ++i) {
        std::uint8_t t[4];
        std::copy_n(&round_keys_[4 * (i - 1)], 4, t);
        if (i % words == 0) {
            // Saved because t[0] is overwritten before the rotation brings it to t[3].
            std::uint8_t first = t[0];
            t[0] = static_cast<std::uint8_t>(sbox[t[1]] ^ rcon);
            t[1] = sbox[t[2]];
            t[2] = sbox[t[3]];
            t[3] = sbox[first];
            rcon = xtime(rcon);
        } else if (words > 6 && i % words == 4) {
            // Only 8-word keys get this extra substitution, halfway between two rotated words.
            for (auto& b : t) b = sbox[b];
        }
        for (int b = 0; b < 4; ++b) round_keys_[4 * i + b] = round_keys_[4 * (i - words) + b] ^ t[b];
    }
}

// XOR undoes itself, so both directions share this step.
void Aes::add_round_key(AesBlock& block, int round) const {
    for (int i = 0; i < 16; ++i) block[i] ^= round_keys_[16 * round + i];
}

void Aes::encrypt(AesBlock& block) const {
    add_round_key(block, 0);
    for (int round = 1; round <= rounds_; ++round) {
        substitute(block, sbox);
        shift_rows(block);
        // The last round has no mix, which is why decrypt starts without an inverse one.
        if (round != rounds_) mix_columns(block);
        add_round_key(block, round);
    }
}

void Aes::decrypt(AesBlock& block) const {
    add_round_key(block, rounds_);
    for (int round = rounds_ - 1; round >= 0; --round) {
        inverse_shift_rows(block);
        substitute(block, inverse_sbox);
        add_round_key(block, round);
        // Key 0 was added before any mixing, so nothing is left to undo there.
        if (round != 0) inverse_mix_columns(block);
    }
}

namespace {

// Needs 16 bytes from the offset on; the loops below check this for the data, and the caller must
// supply an iv that long.
AesBlock block_at(std::string_view data, std::size_t at) {
    AesBlock block;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(data.data() + at), 16, block.begin());
    return block;
}

}  // namespace

std::string aes_cbc_encrypt(const Aes& aes, std::string_view iv, std::string_view data) {
    std::string out;
    out.reserve(data.size());
    // Holds the iv first and then the previous cipher block, which is XORed into the next plain
    // block.
    AesBlock chain = block_at(iv, 0);
    for (std::size_t at = 0; at + 16 <= data.size(); at += 16) {
        AesBlock block = block_at(data, at);
        for (int i = 0; i < 16; ++i) chain[i] ^= block[i];
        aes.encrypt(chain);
        out.append(reinterpret_cast<const char*>(chain.data()), 16);
    }
    return out;
}

std::string aes_cbc_decrypt(const Aes& aes, std::string_view iv, std::string_view data) {
    std::string out;
    out.reserve(data.size());
    AesBlock chain = block_at(iv, 0);
    for (std::size_t at = 0; at + 16 <= data.size(); at += 16) {
        // The cipher block is kept because decryption works in place and the next block is XORed
        // with it.
        AesBlock cipher = block_at(data, at), block = cipher;
        aes.decrypt(block);
        for (int i = 0; i < 16; ++i) block[i] ^= chain[i];
        chain = cipher;
        out.append(reinterpret_cast<const char*>(block.data()), 16);
    }
    return out;
}

}  // namespace pagemill
