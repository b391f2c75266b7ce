/*
 * Shuffles a 256-byte state by the key, then XORs each data byte with one drawn from the state as
 * it keeps changing.
 */
#include "crypto/rc4.h"

#include <array>
#include <cstdint>
#include <numeric>
#include <utility>

namespace pagemill {

std::string rc4(std::string_view key, std::string_view data) {
    std::array<std::uint8_t, 256> s;
    std::iota(s.begin(), s.end(), 0);
    // An empty key leaves the state in order; without the test, the modulo would divide by zero.
    if (!key.empty())
        for (std::size_t i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + static_cast<std::uint8_t>(key[i % key.size()])) & 0xff;
            std::swap(s[i], s[j]);
        }
    std::string out(data);
    std::uint8_t i = 0, j = 0;
    for (char& c : out) {
        j = static_cast<std::uint8_t>(j + s[++i]);
        std::swap(s[i], s[j]);
        c = static_cast<char>(c ^ s[static_cast<std::uint8_t>(s[i] + s[j])]);
    }
    return out;
}

}  // namespace pagemill
