// Magic numbers of the binary formats a front end ships, and the opening tags
// that mark an HTML document.
#include "assets/content_signature.h"

#include <algorithm>
#include <iterator>

namespace webshell::detail {
namespace {

using namespace std::string_view_literals;

// `lead` at the start of the content and, where given, `mark` at `mark_offset`.
struct Signature {
    std::string_view type;
    std::string_view lead;
    // Counted from the start of the content, not from the end of `lead`.
    std::size_t mark_offset = 0;
    std::string_view mark = {};
};

// The first match in table order wins. The "sv" suffix keeps zero bytes inside the literals:
// without it the icon's lead would end at its first byte, become empty and match any content. The
// wasm literal is split because "\x00a" would be read as a single escape.
constexpr Signature binary_signatures[] = {
    {"image/png", "\x89PNG\r\n\x1a\n"sv},
    {"image/jpeg", "\xff\xd8\xff"sv},
    {"image/gif", "GIF87a"sv},
    {"image/gif", "GIF89a"sv},
    {"image/webp", "RIFF"sv, 8, "WEBP"sv},
    {"image/vnd.microsoft.icon", "\x00\x00\x01\x00"sv},
    {"application/font-woff", "wOFF"sv},
    {"application/font-woff", "wOF2"sv},
    {"font/ttf", "\x00\x01\x00\x00\x00"sv},
    {"font/otf", "OTTO"sv},
    {"application/wasm", "\x00" "asm"sv},
    {"application/pdf", "%PDF-"sv},
    {"application/zip", "PK\x03\x04"sv},
    {"application/gzip", "\x1f\x8b"sv},
};

// Tags that open an HTML document; all but the comment need a space or ">" after them.
constexpr std::string_view html_openings[] = {"<!doctype html", "<html",  "<head",
                                              "<body",           "<script", "<iframe",
                                              "<title",          "<style"};

bool matches(std::string_view content, const Signature& signature) {
    if (!content.starts_with(signature.lead)) return false;
    if (signature.mark.empty()) return true;
    // For "WEBP" at offset 8 the content needs at least 12 bytes; bytes 4 to 7 are not looked at.
    // The size test must come first, since substr throws when the offset lies past the end.
    return content.size() >= signature.mark_offset + signature.mark.size() &&
           content.substr(signature.mark_offset, signature.mark.size()) == signature.mark;
}

// Changes only A to Z and leaves other bytes as they are, whatever the locale.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool opens_with_tag(std::string_view text, std::string_view tag) {
    // One byte beyond the tag is needed for the check below, so content that is just "<html" does
    // not count.
    if (text.size() <= tag.size()) return false;
    // Only the content is lowered, so the tags in the table must be written in lower case.
    const bool same = std::equal(tag.begin(), tag.end(), text.begin(),
                                 [](char a, char b) { return a == ascii_lower(b); });
    // The byte after the tag keeps longer names out: "<header>" begins with "<head" but goes on
    // with "e".
    return same && (text[tag.size()] == ' ' || text[tag.size()] == '>');
}

bool looks_like_html(std::string_view content) {
    // Leading whitespace is skipped; content that is empty or all whitespace is not HTML.
    const std::size_t start = content.find_first_not_of(" \t\n\f\r");
    if (start == std::string_view::npos) return false;
    content.remove_prefix(start);
    if (content.starts_with("<!--")) return true;
    return std::any_of(std::begin(html_openings), std::end(html_openings),
                       [&](std::string_view tag) { return opens_with_tag(content, tag); });
}

}  // namespace

std::optional<std::string_view> content_signature(std::span<const std::uint8_t> content) {
    // A view over the caller's bytes, without a copy. The returned type points at a string literal
    // instead, so it stays valid after the content is gone.
    const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
    for (const Signature& signature : binary_signatures)
        if (matches(bytes, signature)) return signature.type;
    if (looks_like_html(bytes)) return "text/html";
    return std::nullopt;
}

}  // namespace webshell::detail
