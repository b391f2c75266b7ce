/*
 * Picks the scripts out of a set of files, sorts pointers to them by path and turns each one's
 * content, line endings normalised first, into a quoted SHA-256 source.
 */
#include "script_hashes.h"

#include <sodium.h>

#include <algorithm>

namespace {

std::vector<std::uint8_t> without_carriage_returns_before_line_feeds(
    std::span<const std::uint8_t> text) {
    std::vector<std::uint8_t> normalised;
    normalised.reserve(text.size());
    // Only a CR directly before an LF goes: "a\r\nb" becomes "a\nb", while a lone CR or one ending
    // the text stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            normalised.push_back(text[i]);
    return normalised;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "App.js" and "app.js" tie here, neither being less, so the stable sort in script_hashes leaves
// them in the order of its input.
bool less_ignoring_case(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return ascii_lower(x) < ascii_lower(y); });
}

}  // namespace

std::string csp_script_hash(std::span<const std::uint8_t> script) {
    const std::vector<std::uint8_t> text = without_carriage_returns_before_line_feeds(script);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, text.data(), text.size());
    // The 32 digest bytes give 44 characters plus the terminating NUL that the std::string
    // conversion below relies on; with prefix and closing quote the result has 53.
    char base64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES,
                                          sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(base64, sizeof base64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    return "'sha256-" + std::string(base64) + "'";
}

std::vector<std::string> script_hashes(std::span<const DistFile> files) {
    std::vector<const DistFile*> scripts;
    for (const DistFile& file : files)
        if (file.path.ends_with(".js")) scripts.push_back(&file);
    // Paths that differ only in case keep their byte order, so the list is the same every build.
    std::stable_sort(scripts.begin(), scripts.end(), [](const DistFile* a, const DistFile* b) {
        return less_ignoring_case(a->path, b->path);
    });
    std::vector<std::string> hashes;
    for (const DistFile* script : scripts) hashes.push_back(csp_script_hash(script->content));
    return hashes;
}
