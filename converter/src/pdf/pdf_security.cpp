/*
 * Derives the file key for the empty user password and deciphers streams with it. Security::open()
 * reads the cipher and revision from the encryption dictionary, then lets legacy_file_key() or
 * aes256_file_key() compute the key and check it against the stored U entry, so a key is kept only
 * when the empty password fits. decrypt_stream() uses that key directly for AES-256 and mixes it
 * with the object's number and generation for RC4 and AES-128.
 */
#include "pdf/pdf_security.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "crypto/aes.h"
#include "errors.h"
#include "crypto/md5.h"
#include "crypto/rc4.h"
#include "crypto/sha2.h"

namespace pagemill::pdf {
namespace {

// What an empty password is padded to (and what a short one is padded with).
constexpr std::string_view password_padding(
    "\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A",
    32);

const Object* entry(const Dict& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? nullptr : &found->second;
}

// A whole number in [low, high], else std::nullopt.
std::optional<std::int64_t> integer(const Dict& dict, const char* key, double low, double high) {
    const Object* value = entry(dict, key);
    auto n = value ? value->number() : std::nullopt;
    // The range is tested before the cast, so the conversion cannot overflow; written as a
    // negation, the test turns away NaN as well.
    if (!n || !(*n >= low && *n <= high)) return std::nullopt;
    return static_cast<std::int64_t>(*n);
}

std::string bytes(const Dict& dict, const char* key) {
    const Object* value = entry(dict, key);
    return value && value->string() ? value->string()->bytes : std::string{};
}

std::string name(const Dict& dict, const char* key) {
    const Object* value = entry(dict, key);
    return value && value->name() ? value->name()->text : std::string{};
}

std::string little_endian(std::uint64_t value, int size) {
    std::string out;
    // The lowest byte goes first: 258 in three bytes is 02 01 00.
    for (int i = 0; i < size; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
}

// The user password check and file key of revisions 2 to 4 (RC4 and AES-128).
std::optional<std::string> legacy_file_key(const Dict& encryption, int revision, std::size_t key_size, std::string_view file_id) {
    // The permissions are 32 bits that files write either signed or unsigned, hence the wide
    // range; the cast below brings both to the same bytes, -4 and 4294967292 alike to FC FF FF FF.
    auto permissions = integer(encryption, "P", -2147483648.0, 4294967295.0);
    if (!permissions) return std::nullopt;
    const Object* metadata = entry(encryption, "EncryptMetadata");
    // Metadata counts as encrypted unless the entry is a boolean false.
    bool metadata_encrypted = !metadata || !std::get_if<bool>(&metadata->value) || std::get<bool>(metadata->value);
    // The order of the parts is fixed by the standard; the padding stands in for the whole
    // password because it is empty.
    std::string key = md5(std::string(password_padding) + bytes(encryption, "O").substr(0, 32) +
                          little_endian(static_cast<std::uint32_t>(*permissions), 4) + std::string(file_id) +
                          (revision >= 4 && !metadata_encrypted ? "\xff\xff\xff\xff" : ""));
    if (revision >= 3)
        for (int i = 0; i < 50; ++i) key = md5(key.substr(0, key_size));
    key.resize(key_size);
    std::string user = bytes(encryption, "U");
    // Revision 2 stores the padding enciphered with the key, so enciphering it again must give U.
    if (revision == 2) return rc4(key, password_padding) == user.substr(0, 32) ? std::optional(key) : std::nullopt;
    std::string check = rc4(key, md5(std::string(password_padding) + std::string(file_id)));
    // Nineteen more RC4 passes follow the first, each with every key byte XORed with the round's
    // number.
    for (char round = 1; round < 20; ++round) {
        std::string round_key = key;
        for (char& c : round_key) c ^= round;
        check = rc4(round_key, check);
    }
    // Only the first 16 bytes of U carry the check value in these revisions; the rest is not
    // compared.
    return user.size() >= 16 && check == user.substr(0, 16) ? std::optional(key) : std::nullopt;
}

// The hash of the empty password with a salt: SHA-256 (revision 5), or the rounds of SHA-2
// digests and AES-128 encipherments of revision 6.
std::string password_hash(int revision, std::string_view salt) {
    // With an empty password the salt is all there is to hash.
    std::string k = sha256(salt);
    if (revision == 5) return k;
    for (int round = 1;; ++round) {
        std::string k1;
        // k is 32, 48 or 64 bytes long, so 64 copies always fill whole AES blocks.
        for (int i = 0; i < 64; ++i) k1 += k;
        std::string e = aes_cbc_encrypt(Aes(std::string_view(k).substr(0, 16)), std::string_view(k).substr(16, 16), k1);
        // The digest is chosen by the first 16 bytes as a big number modulo 3. Since 256 leaves 1
        // when divided by 3, the sum of the bytes has the same remainder.
        unsigned sum = 0;
        for (int i = 0; i < 16; ++i) sum += static_cast<std::uint8_t>(e[i]);
        k = sum % 3 == 0 ? sha256(e) : sum % 3 == 1 ? sha384(e) : sha512(e);
        // At least 64 rounds run, then it stops once the last byte is at most round - 32: at round
        // 64 a byte of 32 ends it, 33 goes on to round 65. A byte is at most 255, so round 287 is
        // the latest end.
        if (round >= 64 && static_cast<std::uint8_t>(e.back()) + 32 <= round) break;
    }
    k.resize(32);
    return k;
}

// The user password check and file key of revisions 5 and 6 (AES-256).
std::optional<std::string> aes256_file_key(const Dict& encryption, int revision) {
    std::string user = bytes(encryption, "U"), user_key = bytes(encryption, "UE");
    // U holds a 32-byte hash, 8 bytes of salt for the check and 8 bytes of salt for the key.
    if (user.size() < 48 || user_key.size() < 32) return std::nullopt;
    if (password_hash(revision, user.substr(32, 8)) != user.substr(0, 32)) return std::nullopt;
    // The second salt gives a key that only unwraps UE; what comes out of UE is the file key.
    Aes intermediate(password_hash(revision, user.substr(40, 8)));
    return aes_cbc_decrypt(intermediate, std::string(16, '\0'), user_key.substr(0, 32));
}

}  // namespace

Result<Security> Security::open(const Dict& encryption, std::string_view file_id) {
    if (name(encryption, "Filter") != "Standard") return encrypted("pdf: encrypted by another security handler than the standard one");
    // A missing or out-of-range number becomes -1, which no branch below accepts.
    int version = static_cast<int>(integer(encryption, "V", 0, 5).value_or(-1));
    int revision = static_cast<int>(integer(encryption, "R", 0, 6).value_or(-1));
    auto bits = integer(encryption, "Length", 40, 256);
    Security security;
    if (version == 1 || version == 2) {
        security.cipher_ = Cipher::rc4;
    } else if (version == 4 || version == 5) {
        // The streams' crypt filter, named by /StmF among /CF; without one they are in clear.
        std::string filter = name(encryption, "StmF");
        const Object* filters = entry(encryption, "CF");
        const Dict* method = filters && filters->dict() && filters->dict()->count(filter) ? filters->dict()->at(filter).dict() : nullptr;
        bool clear = filter.empty() || filter == "Identity";
        if (!clear && !method) return encrypted("pdf: unknown crypt filter " + filter);
        std::string cipher = clear ? "None" : name(*method, "CFM");
        if (cipher == "V2") security.cipher_ = Cipher::rc4;
        else if (cipher == "AESV2") security.cipher_ = Cipher::aes128;
        else if (cipher == "AESV3") security.cipher_ = Cipher::aes256;
        else if (cipher != "None") return encrypted("pdf: unknown crypt filter " + cipher);
        // The filter's length may be in bytes or bits; one below 40 is read as bytes, so 16
        // becomes 128 while 128 stays. It overrides the dictionary's own length.
        if (auto length = method ? integer(*method, "Length", 5, 256) : std::nullopt) bits = *length < 40 ? *length * 8 : *length;
    } else {
        return encrypted("pdf: unknown encryption version");
    }
    std::optional<std::string> key;
    if (revision >= 2 && revision <= 4 && security.cipher_ != Cipher::aes256) {
        // The size is in bytes: 128 bits give 16, and without a length 40 bits give 5.
        std::size_t size = security.cipher_ == Cipher::aes128 ? 16
                           : revision == 2 ? 5
                                           : static_cast<std::size_t>(std::clamp<std::int64_t>(bits.value_or(40) / 8, 5, 16));
        key = legacy_file_key(encryption, revision, size, file_id);
    } else if ((revision == 5 || revision == 6) && (security.cipher_ == Cipher::aes256 || security.cipher_ == Cipher::identity)) {
        key = aes256_file_key(encryption, revision);
    } else {
        return encrypted("pdf: unknown security revision");
    }
    // The check applies even when the streams are in clear.
    if (!key) return encrypted("pdf: a password is needed");
    security.key_ = std::move(*key);
    return security;
}

std::string Security::decrypt_stream(std::string_view data, long number, long generation) const {
    if (cipher_ == Cipher::identity) return std::string(data);
    std::string key = key_;
    if (cipher_ != Cipher::aes256) {
        // Each object has its own key from the low three bytes of its number and low two of its
        // generation. It is five bytes longer than the file key, up to 16: 5 becomes 10, and 16
        // stays 16.
        key = md5(key_ + little_endian(static_cast<std::uint64_t>(number), 3) + little_endian(static_cast<std::uint64_t>(generation), 2) +
                  (cipher_ == Cipher::aes128 ? "sAlT" : ""));
        key.resize(std::min<std::size_t>(key_.size() + 5, 16));
    }
    if (cipher_ == Cipher::rc4) return rc4(key, data);
    // The first block is the initialisation vector; the last is padded by PKCS #7.
    if (data.size() < 32) return {};
    std::string plain = aes_cbc_decrypt(Aes(key), data.substr(0, 16), data.substr(16));
    std::size_t padding = static_cast<std::uint8_t>(plain.back());
    // The last byte tells how many bytes of padding to drop; a value outside 1 to 16 is no
    // padding, and the data is kept whole.
    if (padding >= 1 && padding <= 16) plain.resize(plain.size() - padding);
    return plain;
}

}  // namespace pagemill::pdf
