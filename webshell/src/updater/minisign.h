#pragma once
// minisign public keys and signatures (libsodium): Ed25519 over the file or,
// in the "ED" form, over its BLAKE2b-512 hash, and a global signature over the
// file's signature and the trusted comment.
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "webshell/result.h"

namespace webshell::updater {

struct PublicKey {
    std::array<unsigned char, 8> key_id;
    std::array<unsigned char, 32> key;
};

// `text` is the base64 of a public key file (comment line, key line).
Result<PublicKey> parse_public_key(std::string_view text);

// The signed bytes, handed to the given function a piece at a time, in order.
using SignedBytes = std::function<Result<void>(const std::function<void(std::span<const unsigned char>)>&)>;

// `signature` is the base64 of a signature file made with the key's secret.
// The "ED" form is checked as the bytes stream by; the older form signs the
// bytes themselves, which are then gathered in memory.
Result<void> verify_signature(const SignedBytes& data, std::string_view signature, const PublicKey& key);

}  // namespace webshell::updater
