/*
 * Implements the AES block cipher with lookup tables, and CBC chaining on top of it. The tables
 * are built once and shared by all keys. Constructing a cipher expands its key into one schedule
 * for each direction, and a single round routine then serves both, given the matching schedule,
 * table, box and column step. The CBC functions cut the data into 16-byte blocks and carry the
 * previous cipher block from one to the next.
 */
#include "crypto/aes.h"

#include <algorithm>

namespace pagemill {
namespace {

// Doubles in GF(2^8): a bit shifted out at the top is folded back in as 0x1b, so 0x80 becomes 0x1b
// and 0x40 simply 0x80.
constexpr std::uint8_t xtime(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

// Adds up the doublings of `x` selected by the bits of `y`, addition being XOR. For 0x57 times 3
// that is 0x57 ^ 0xae = 0xf9.
constexpr std::uint8_t multiply(std::uint8_t x, std::uint8_t y) {
    std::uint8_t product = 0;
    for (; y; y >>= 1, x = xtime(x))
        if (y & 1) product ^= x;
    return product;
}

// The substitution box: the multiplicative inverse in GF(2^8) through the affine map.
std::array<std::uint8_t, 256> make_sbox() {
    std::array<std::uint8_t, 256> box{};
    // `p` and `q` stay inverses of each other. As 3 generates every nonzero element, `p` visits
    // all 255 of them before it returns to 1. The first step gives p = 3 and q = 0xf6, which sets
    // box[3] to 0x7b.
    std::uint8_t p = 1, q = 1;
    do {
        p = static_cast<std::uint8_t>(p ^ xtime(p));  // p times 3
        q = static_cast<std::uint8_t>(q ^ (q << 1));  // q divided by 3
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if (q & 0x80) q ^= 0x09;
        auto rotl = [](std::uint8_t x, int n) { return static_cast<std::uint8_t>((x << n) | (x >> (8 - n))); };
        box[p] = static_cast<std::uint8_t>(q ^ rotl(q, 1) ^ rotl(q, 2) ^ rotl(q, 3) ^ rotl(q, 4) ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and the loop never reaches it, so it gets the constant of the affine map
    // alone.
    box[0] = 0x63;
    return box;
}

constexpr std::uint32_t word(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(b) << 16) | (std::uint32_t(c) << 8) | d;
}

// The boxes and, for each, a round's substitution and column mix of one byte at once: its
// column of the mix matrix times the substituted byte (the inverse matrix and box for
// deciphering). Computed on first use rather than kept in the module's data.
struct Tables {
    std::array<std::uint8_t, 256> sbox, inverse_sbox;
    std::array<std::uint32_t, 256> encrypt, decrypt;
};

Tables make_tables() {
    Tables t{make_sbox(), {}, {}, {}};
    // The inverse box has to be complete before the next loop, which reads it in index order while
    // this one fills it in the order of the box's values.
    for (int i = 0; i < 256; ++i) t.inverse_sbox[t.sbox[i]] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 256; ++i) {
        std::uint8_t s = t.sbox[i], v = t.inverse_sbox[i];
        t.encrypt[i] = word(multiply(s, 2), s, s, multiply(s, 3));
        t.decrypt[i] = word(multiply(v, 14), multiply(v, 9), multiply(v, 13), multiply(v, 11));
    }
    return t;
}

const Tables& tables() {
    // A local static is initialized once even when several threads get here together.
    static const Tables built = make_tables();
    return built;
}

// `n` must be 1 to 31, as a shift by 32 is undefined.
constexpr std::uint32_t rotate_right(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
// Byte 0 is the most significant one, which is row 0 of a column.
constexpr std::uint8_t byte(std::uint32_t x, int n) { return static_cast<std::uint8_t>(x >> (24 - 8 * n)); }

// One run of the cipher. Row r of output column c comes from input column c + r (enciphering)
// or c - r (deciphering): `step` is 1 or 3.
void run(AesBlock& block, const std::uint32_t* keys, int rounds, const std::array<std::uint32_t, 256>& table,
         const std::array<std::uint8_t, 256>& box, int step) {
    // Each new column reads bytes from all four old ones, so results collect in `t` until the
    // round is done. One table serves all rows, since the mix matrix's columns are rotations of
    // each other. A step of 3 is -1 modulo 4: row 1 of column 0 then comes from column 3.
    std::uint32_t s[4], t[4];
    for (int c = 0; c < 4; ++c) s[c] = word(block[4 * c], block[4 * c + 1], block[4 * c + 2], block[4 * c + 3]) ^ keys[c];
    for (int round = 1; round < rounds; ++round) {
        keys += 4;
        for (int c = 0; c < 4; ++c)
            t[c] = table[byte(s[c], 0)] ^ rotate_right(table[byte(s[(c + step) & 3], 1)], 8) ^
                   rotate_right(table[byte(s[(c + 2 * step) & 3], 2)], 16) ^ rotate_right(table[byte(s[(c + 3 * step) & 3], 3)], 24) ^
                   keys[c];
        std::copy_n(t, 4, s);
    }
    keys += 4;
    for (int c = 0; c < 4; ++c) {
        // The last round has no column mix, so it uses the plain box instead of the table.
        std::uint32_t out = word(box[byte(s[c], 0)], box[byte(s[(c + step) & 3], 1)], box[byte(s[(c + 2 * step) & 3], 2)],
                                 box[byte(s[(c + 3 * step) & 3], 3)]) ^
                            keys[c];
        for (int r = 0; r < 4; ++r) block[4 * c + r] = byte(out, r);
    }
}

}  // namespace

Aes::Aes(std::string_view key) : rounds_(key.size() == 32 ? 14 : 10) {
    const auto& [sbox, inverse_sbox, encrypt_table, decrypt_table] = tables();
    const std::size_t words = key.size() == 32 ? 8 : 4, total = 4 * (static_cast<std::size_t>(rounds_) + 1);
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(key[i]); };
    for (std::size_t i = 0; i < words; ++i) encrypt_keys_[i] = word(at(4 * i), at(4 * i + 1), at(4 * i + 2), at(4 * i + 3));
    std::uint8_t rcon = 1;
    for (std::size_t i = words; i < total; ++i) {
        std::uint32_t t = encrypt_keys_[i - 1];
        if (i % words == 0) {
            // Rotates the word by one byte and substitutes it in one go: byte 1 moves to the
            // front, where the round constant is added.
            t = word(sbox[byte(t, 1)] ^ rcon, sbox[byte(t, 2)], sbox[byte(t, 3)], sbox[byte(t, 0)]);
            rcon = xtime(rcon);
        } else if (words > 6 && i % words == 4) {
            t = word(sbox[byte(t, 0)], sbox[byte(t, 1)], sbox[byte(t, 2)], sbox[byte(t, 3)]);
        }
        encrypt_keys_[i] = encrypt_keys_[i - words] ^ t;
    }
    // Fills the deciphering schedule backwards. The first and last round keys stay as they are,
    // because no column mix takes place next to them.
    for (int round = 0; round <= rounds_; ++round)
        for (int c = 0; c < 4; ++c) {
            std::uint32_t k = encrypt_keys_[4 * (rounds_ - round) + c];
            // The inverse column mix of a key word: the deciphering table undoes the box itself.
            if (round != 0 && round != rounds_)
                k = decrypt_table[sbox[byte(k, 0)]] ^ rotate_right(decrypt_table[sbox[byte(k, 1)]], 8) ^
                    rotate_right(decrypt_table[sbox[byte(k, 2)]], 16) ^ rotate_right(decrypt_table[sbox[byte(k, 3)]], 24);
            decrypt_keys_[4 * round + c] = k;
        }
}

void Aes::encrypt(AesBlock& block) const { run(block, encrypt_keys_.data(), rounds_, tables().encrypt, tables().sbox, 1); }

void Aes::decrypt(AesBlock& block) const { run(block, decrypt_keys_.data(), rounds_, tables().decrypt, tables().inverse_sbox, 3); }

namespace {

// Copies 16 bytes without a check, so the caller must make sure they exist; this goes for the `iv`
// too.
AesBlock block_at(std::string_view data, std::size_t at) {
    AesBlock block;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(data.data() + at), 16, block.begin());
    return block;
}

}  // namespace

std::string aes_cbc_encrypt(const Aes& aes, std::string_view iv, std::string_view data) {
    std::string out;
    out.reserve(data.size());
    AesBlock chain = block_at(iv, 0);
    for (std::size_t at = 0; at + 16 <= data.size(); at += 16) {
        AesBlock block = block_at(data, at);
        // `chain` holds the previous cipher block, or the `iv` at first, and turns into the next
        // one in place.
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
        // The cipher block is kept aside because deciphering overwrites `block`, while the next
        // round of the loop needs the original to chain with.
        AesBlock cipher = block_at(data, at), block = cipher;
        aes.decrypt(block);
        for (int i = 0; i < 16; ++i) block[i] ^= chain[i];
        chain = cipher;
        out.append(reinterpret_cast<const char*>(block.data()), 16);
    }
    return out;
}

}  // namespace pagemill
