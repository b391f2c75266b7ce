// From a request address to the key of the table entry it names.
#include "assets/request_key.h"

#include <webshell/assets.h>
#include <webshell/text.h>

#include <algorithm>
#include <optional>

namespace webshell {
namespace {

// Gives 0 to 15 for a digit of either case, and nullopt for any other character.
std::optional<int> hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// A "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: in "a%4" the "%" is at 1 and 1 + 2 is not below 3,
        // so it is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const auto high = hex_value(text[i + 1]);
            const auto low = hex_value(text[i + 2]);
            if (high && low) {
                // "%41" gives 4 * 16 + 1 = 65, the letter "A". The loop then skips the two digits,
                // so decoded output is never decoded again.
                bytes.push_back(static_cast<char>(*high * 16 + *low));
                i += 2;
                continue;
            }
        }
        bytes.push_back(text[i]);
    }
    return bytes;
}

}  // namespace

namespace detail {

std::string decoded_request_path(std::string_view path) {
    // Done before decoding, so a trailing "%2F" is not taken for the slash removed here.
    if (path.ends_with('/')) path.remove_suffix(1);
    std::string decoded = utf8_repair(percent_decode(path));
    if (decoded.empty()) return "index.html";
    if (decoded.starts_with('/')) decoded.erase(0, 1);
    return decoded;
}

std::string key_from_components(std::string_view path) {
    std::string key;
    while (!path.empty()) {
        // Both separators split, so "a//b\c" becomes "/a/b/c". A path with no components becomes
        // "/".
        const std::size_t end = path.find_first_of("/\\");
        const std::string_view component = path.substr(0, end);
        if (!component.empty()) {
            key += '/';
            key += component;
        }
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return key.empty() ? "/" : key;
}

}  // namespace detail

std::string request_path(std::string_view uri, std::string_view origin) {
    // find gives npos, the largest value, for a missing character, so min picks the earlier mark
    // present, or keeps the whole address.
    uri = uri.substr(0, std::min(uri.find('?'), uri.find('#')));  // two memchr scans beat one two-character set
    if (!uri.starts_with(origin)) return {};
    const std::string_view path = uri.substr(origin.size());
    if (!path.empty() && !path.starts_with('/')) return {};  // another host sharing a prefix
    return std::string(path);
}

std::string asset_key(std::string_view path) {
    return detail::key_from_components(detail::decoded_request_path(path));
}

}  // namespace webshell
