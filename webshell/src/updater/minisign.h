#pragma once
// minisign public keys and signatures (libsodium): Ed25519 over the file or,
// in the "ED" form, over its BLAKE2b-512 hash, and a global signature over the
// file's signature and the trusted comment.
#include <array>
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

// `signature` is the base64 of a signature file made with the key's secret.
Result<void> verify_signature(std::span<const unsigned char> data, std::string_view signature, const PublicKey& key);

}  // namespace webshell::updater
