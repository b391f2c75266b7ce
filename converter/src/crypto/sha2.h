#pragma once
// SHA-256, SHA-384 and SHA-512 (FIPS 180-4): the digests of PDF's AES-256 security.
#include <string>
#include <string_view>

namespace pagemill {

std::string sha256(std::string_view data);  // 32 bytes
std::string sha384(std::string_view data);  // 48 bytes
std::string sha512(std::string_view data);  // 64 bytes

}  // namespace pagemill
