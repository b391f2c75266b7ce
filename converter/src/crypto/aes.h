#pragma once
// AES (FIPS-197) with 128- and 256-bit keys, and its CBC mode: what PDF's AES security uses
// (deciphering streams, and enciphering inside the AES-256 password hash).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pagemill {

using AesBlock = std::array<std::uint8_t, 16>;

class Aes {
public:
    // A key of 16 or 32 bytes.
    explicit Aes(std::string_view key);

    void encrypt(AesBlock& block) const;
    void decrypt(AesBlock& block) const;

private:
    // Round keys as big-endian words, four a round; those for deciphering in reverse order and
    // passed through the inverse column mix, so that both directions run the same way.
    std::array<std::uint32_t, 60> encrypt_keys_{};
    std::array<std::uint32_t, 60> decrypt_keys_{};
    int rounds_;
};

// CBC over the whole blocks of the data (a shorter tail is left out); no padding is added or
// taken off. `iv` is 16 bytes.
std::string aes_cbc_encrypt(const Aes& aes, std::string_view iv, std::string_view data);
std::string aes_cbc_decrypt(const Aes& aes, std::string_view iv, std::string_view data);

}  // namespace pagemill
