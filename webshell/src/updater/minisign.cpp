/*
 * Reads a minisign public key and checks an update's bytes against a minisign signature. Both
 * arrive as base64 of a whole text file, whose key or signature lines are base64 again, so text is
 * decoded twice before any field is read. The check compares the key ids, then pulls the signed
 * bytes through the caller's function, hashed or gathered according to the signature's form, and
 * verifies two signatures: one over the package, one over the first signature and the trusted
 * comment. A failure at any step comes back as an error.
 */
#include "updater/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace webshell::updater {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
// Two letters for the form, 8 bytes of key id, then the signature or key: 2 + 8 + 64 = 74 bytes
// here and 2 + 8 + 32 = 42 for a key.
constexpr std::size_t kSignatureLineBytes = 2 + 8 + crypto_sign_BYTES;
constexpr std::size_t kKeyLineBytes = 2 + 8 + crypto_sign_PUBLICKEYBYTES;

// Empty text gives no bytes rather than an error; the callers refuse it by its line count or
// length.
std::optional<std::vector<unsigned char>> from_base64(std::string_view text) {
    if (text.empty()) return std::vector<unsigned char>();
    std::vector<unsigned char> bytes(text.size());
    std::size_t length = 0;
    const char* end = nullptr;
    // With an end pointer given, libsodium reports success even when it stops at a foreign
    // character, so the end must also be compared with the end of the text.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), " \t\r\n", &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

// The lines are views into `text`, which must outlive them. A closing newline adds no empty line:
// "a\nb\n" gives two lines, "a\n\nb" three.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto newline = text.find('\n');
        auto line = text.substr(0, newline);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    }
    return lines;
}

std::optional<std::string> decode_text(std::string_view base64) {
    auto bytes = from_base64(base64);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string hex_id(std::span<const unsigned char, 8> id) {
    std::string text;
    char digits[3];
    // The bytes 01 02 03 04 05 06 07 08 come out as "0807060504030201".
    for (std::size_t i = id.size(); i-- > 0;) {  // minisign shows the id as a little-endian number
        std::snprintf(digits, sizeof digits, "%02X", id[i]);
        text += digits;
    }
    return text;
}

// What the signature's Ed25519 signs: the BLAKE2b-512 hash of the bytes in
// the "ED" form, the bytes themselves in the older one.
Result<std::vector<unsigned char>> signed_message(bool prehashed, const SignedBytes& data) {
    std::vector<unsigned char> message;
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    // Gathering the older form grows `message` inside the reader's callback, so running out of
    // memory there surfaces through `data` and becomes an ordinary error.
    try {
        auto read = data([&](std::span<const unsigned char> piece) {
            if (prehashed)
                crypto_generichash_update(&state, piece.data(), piece.size());
            else
                message.insert(message.end(), piece.begin(), piece.end());
        });
        if (!read) return error(read.error());
    } catch (const std::bad_alloc&) {
        return error("there is not enough memory to check the update signature");
    }
    if (prehashed) {
        message.resize(crypto_generichash_BYTES_MAX);
        crypto_generichash_final(&state, message.data(), message.size());
    }
    return message;
}

bool ready() {
    // Runs once for the process; sodium_init answers 1 when the library is already initialised,
    // which counts as success.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

}  // namespace

Result<PublicKey> parse_public_key(std::string_view text) {
    auto file = decode_text(text);
    if (!file) return error("the update public key is not base64");
    auto lines = lines_of(*file);
    std::optional<std::vector<unsigned char>> key;
    if (lines.size() == 2 && lines[0].starts_with(kUntrustedPrefix)) key = from_base64(lines[1]);
    // The length is tested before the letters, so an empty or short line is not indexed. Bytes 2
    // to 9 are then the id and 10 to 41 the key.
    if (!key || key->size() != kKeyLineBytes || (*key)[0] != 'E' || (*key)[1] != 'd')
        return error("the update public key is not a minisign public key");
    PublicKey parsed;
    std::copy_n(key->begin() + 2, 8, parsed.key_id.begin());
    std::copy_n(key->begin() + 10, crypto_sign_PUBLICKEYBYTES, parsed.key.begin());
    return parsed;
}

Result<void> verify_signature(const SignedBytes& data, std::string_view signature, const PublicKey& key) {
    if (!ready()) return error("the signature library could not be initialised");
    auto file = decode_text(signature);
    if (!file) return error("the update signature is not base64");
    auto lines = lines_of(*file);
    std::optional<std::vector<unsigned char>> line, global;
    if (lines.size() == 4 && lines[0].starts_with(kUntrustedPrefix) && lines[2].starts_with(kTrustedPrefix)) {
        line = from_base64(lines[1]);
        global = from_base64(lines[3]);
    }
    if (!line || line->size() != kSignatureLineBytes || !global || global->size() != crypto_sign_BYTES ||
        (*line)[0] != 'E' || ((*line)[1] != 'd' && (*line)[1] != 'D'))
        return error("the update signature is not a minisign signature");

    std::span<const unsigned char, 8> key_id(line->data() + 2, 8);
    // Compared before the package is read, so a wrong key is named without hashing anything. The
    // id is only a label; the proof is the signature check below.
    if (!std::equal(key_id.begin(), key_id.end(), key.key_id.begin()))
        return error("the update is signed with key " + hex_id(key_id) + ", not with the update key " +
                     hex_id(key.key_id));

    // Points into `line`, which must stay alive and unchanged until the second check is done.
    const unsigned char* sig = line->data() + 10;
    auto message = signed_message((*line)[1] == 'D', data);
    if (!message) return error(message.error());
    if (crypto_sign_verify_detached(sig, message->data(), message->size(), key.key.data()) != 0)
        return error("the update package does not match its signature");

    // The global signature covers the 64 signature bytes followed by the comment's text, without
    // its prefix or line ending; anything else in the buffer would make it fail.
    auto comment = lines[2].substr(kTrustedPrefix.size());
    std::vector<unsigned char> signed_comment(sig, sig + crypto_sign_BYTES);
    signed_comment.insert(signed_comment.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global->data(), signed_comment.data(), signed_comment.size(), key.key.data()) != 0)
        return error("the trusted comment of the update signature does not match its signature");
    return {};
}

}  // namespace webshell::updater
