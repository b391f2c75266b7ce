#pragma once
// RC4, the stream cipher of PDF's 40- and 128-bit security.
#include <string>
#include <string_view>

namespace pagemill {

// The data enciphered (or deciphered: the same) with the key's keystream.
std::string rc4(std::string_view key, std::string_view data);

}  // namespace pagemill
