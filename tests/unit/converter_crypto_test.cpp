// The digests and ciphers of the PDF security handler against their published test vectors:
// RFC 1321 (MD5), FIPS 180-4 (SHA-2), RFC 6229 (RC4), FIPS-197 and SP 800-38A (AES, CBC).
#include <gtest/gtest.h>

#include <string>

#include "crypto/aes.h"
#include "crypto/md5.h"
#include "crypto/rc4.h"
#include "crypto/sha2.h"

namespace {

// Each byte gives two digits, high half first: 0xd4 becomes "d4". The loop variable is unsigned
// because a plain char of 0x80 or more may be negative, and the shifted value would then index
// outside the table.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reads two digits per byte, so "0a" becomes the byte 10. A single digit left at the end is
// ignored, and std::stoi throws on a pair that does not begin with a number.
std::string unhex(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return out;
}

// Two messages of the FIPS 180-4 examples whose padding spills into a further block.
const std::string two_blocks_256 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// For the 128-byte blocks of SHA-384 and SHA-512: 112 message bytes, one padding byte and a
// 16-byte length make 129, one more than a block holds.
const std::string two_blocks_512 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

TEST(ConverterCrypto, DigestsMatchThePublishedVectors) {
    struct Case {
        const char* what;
        // The functions share this signature, so one loop can run them all. They return raw bytes,
        // which hex turns into the published form.
        std::string (*digest)(std::string_view);
        std::string message;
        const char* expected;
    };
    // The longer MD5 messages cross the 64-byte block: 62 characters with at least 9 bytes of
    // padding and length need 71 bytes, and 80 digits exceed a block by themselves.
    const Case cases[] = {
        {"md5 empty", pagemill::md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"md5 a", pagemill::md5, "a", "0cc175b9c0f1b6a831c399e269772661"},
        {"md5 abc", pagemill::md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"md5 message digest", pagemill::md5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"md5 alphabet", pagemill::md5, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"md5 62 characters", pagemill::md5, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"md5 80 digits", pagemill::md5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"sha256 abc", pagemill::sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"sha256 two blocks", pagemill::sha256, two_blocks_256,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"sha384 abc", pagemill::sha384, "abc",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {"sha384 two blocks", pagemill::sha384, two_blocks_512,
         "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
        {"sha512 abc", pagemill::sha512, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {"sha512 two blocks", pagemill::sha512, two_blocks_512,
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(c.digest(c.message)), c.expected) << c.what;
}

// RC4 joins data and keystream by exclusive or. That is why zero bytes come out as the keystream
// itself, and why a second run with the same key gives the text back.
TEST(ConverterCrypto, Rc4KeystreamsMatchThePublishedVectors) {
    // The keystream's first bytes: the cipher of zeros.
    EXPECT_EQ(hex(pagemill::rc4(unhex("0102030405"), std::string(32, '\0'))),
              "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919");
    // A key of 16 bytes, after one of 5 bytes above, so the key setup is checked with two lengths.
    EXPECT_EQ(hex(pagemill::rc4(unhex("0102030405060708090a0b0c0d0e0f10"), std::string(16, '\0'))),
              "9ac7cc9a609d1ef7b2932899cde41b97");
    // Deciphering is enciphering again.
    EXPECT_EQ(pagemill::rc4("Key", pagemill::rc4("Key", "Plaintext")), "Plaintext");
}

// The single-block FIPS-197 vectors fit the CBC functions because their initial vector is all
// zero: exclusive or with zero leaves the block as it is. The two-block case checks the chaining,
// where the second block is mixed with the first block's cipher.
TEST(ConverterCrypto, AesBlocksAndCbcMatchThePublishedVectors) {
    struct Case {
        const char* what;
        // The length selects the variant: 32 hex digits are 16 bytes for AES-128, 64 digits are 32
        // bytes for AES-256.
        const char* key;
        // One block of 16 bytes, whatever the key length.
        const char* iv;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"FIPS-197 AES-128 block", "000102030405060708090a0b0c0d0e0f", "00000000000000000000000000000000",
         "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"FIPS-197 AES-256 block", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00000000000000000000000000000000", "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
        {"SP 800-38A CBC-AES128, two blocks", "2b7e151628aed2a6abf7158809cf4f3c", "000102030405060708090a0b0c0d0e0f",
         "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
        {"SP 800-38A CBC-AES256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "000102030405060708090a0b0c0d0e0f", "6bc1bee22e409f96e93d7e117393172a", "f58c4c04d6e5f1ba779eabfb5f7bfbd6"},
    };
    for (const auto& c : cases) {
        pagemill::Aes aes(unhex(c.key));
        // No padding is added, so 16 bytes in give 16 bytes out and the published text can be
        // compared directly. The same key object serves both directions.
        EXPECT_EQ(hex(pagemill::aes_cbc_encrypt(aes, unhex(c.iv), unhex(c.plain))), c.cipher) << c.what;
        EXPECT_EQ(hex(pagemill::aes_cbc_decrypt(aes, unhex(c.iv), unhex(c.cipher))), c.plain) << c.what;
    }
    // A tail shorter than a block is left out.
    pagemill::Aes aes(unhex(cases[0].key));
    // The extra "abcd" is two bytes, so 18 bytes go in and only the first 16 are deciphered.
    EXPECT_EQ(hex(pagemill::aes_cbc_decrypt(aes, unhex(cases[0].iv), unhex(std::string(cases[0].cipher) + "abcd"))),
              cases[0].plain);
}

}  // namespace
