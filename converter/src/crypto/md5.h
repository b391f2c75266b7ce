#pragma once
// MD5 (RFC 1321): the digest that PDF's RC4 and AES-128 security derives its keys with.
#include <string>
#include <string_view>

namespace pagemill {

// The 16-byte digest of the bytes.
std::string md5(std::string_view data);

}  // namespace pagemill
