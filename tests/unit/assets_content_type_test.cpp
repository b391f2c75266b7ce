// Content types: the content's signature first (not for SVG), then the extension.
#include <webshell/assets.h>

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

// Rows with zero bytes use sv literals, because a view made from a plain literal ends at the first
// zero and the icon row would be empty. The near misses mark the limits: "<html>" after blanks
// counts as a signature, while "<htmlish" does not and leaves "/a.txt" as text/plain. An unknown
// extension gives text/html but no extension gives application/octet-stream, and the dot in
// "/assets.d/LICENSE" belongs to the folder, so it is no extension.
TEST(ContentType, FollowsTheSignatureThenTheExtension) {
    const struct {
        std::string_view path, content, type;
    } cases[] = {
        // Signatures, whatever the extension says.
        {"/index.html", "<!doctype html>\n<html></html>", "text/html"},
        {"/assets/missing.js", "<!DOCTYPE html><html lang=\"en\">", "text/html"},
        {"/page", "  \n<html>", "text/html"},
        {"/page.txt", "<!-- note -->", "text/html"},
        {"/icon.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv, "image/png"},
        {"/photo.bin", "\xff\xd8\xff\xe0"sv, "image/jpeg"},
        {"/anim.gif", "GIF89a\x01\0"sv, "image/gif"},
        {"/pic.webp", "RIFF\x10\0\0\0WEBPVP8 "sv, "image/webp"},
        {"/favicon.ico", "\0\0\1\0\1\0"sv, "image/vnd.microsoft.icon"},
        {"/a.woff2", "wOF2\0\1\0\0"sv, "application/font-woff"},
        {"/a.woff", "wOFF\0\1\0\0"sv, "application/font-woff"},
        {"/a.ttf", "\0\1\0\0\0\x10"sv, "font/ttf"},
        {"/a.otf", "OTTO\0\x10"sv, "font/otf"},
        {"/converter.wasm", "\0asm\1\0\0\0"sv, "application/wasm"},
        {"/doc.pdf", "%PDF-1.7", "application/pdf"},
        {"/a.zip", "PK\3\4"sv, "application/zip"},
        {"/a.gz", "\x1f\x8b\x08"sv, "application/gzip"},
        // Text carries no signature: the extension decides.
        {"/assets/index-x.js", "import{a}from\"./b.js\";", "text/javascript"},
        {"/a.mjs", "export {}", "text/javascript"},
        {"/assets/index-x.css", "body{margin:0}", "text/css"},
        {"/a.less", "@x: 1;", "text/css"},
        {"/a.sass", "body", "text/css"},
        {"/a.styl", "body", "text/css"},
        {"/a.csv", "a,b", "text/csv"},
        {"/a.html", "plain words", "text/html"},
        {"/a.ico", "", "image/vnd.microsoft.icon"},
        {"/a.json", "{}", "application/json"},
        {"/a.jsonld", "{}", "application/ld+json"},
        {"/a.mp4", "\0\0\0\x18" "ftypmp42"sv, "video/mp4"},
        {"/a.rtf", "{\\rtf1", "application/rtf"},
        {"/a.bin", "\1\2\3"sv, "application/octet-stream"},
        {"/vendor/LICENSE.txt", "MIT License", "text/plain"},
        {"/a.txt", "<htmlish words", "text/plain"},
        {"/a.unknown", "data", "text/html"},
        {"/assets.d/LICENSE", "data", "application/octet-stream"},
        {"/LICENSE", "", "application/octet-stream"},
        // SVG skips the signature.
        {"/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
        {"/logo.svg", "<html>", "image/svg+xml"},
    };
    for (const auto& c : cases) {
        // Views the same characters as bytes without copying them. The length comes from the view,
        // so zero bytes inside the content are passed on and an empty row becomes an empty span.
        const std::span<const std::uint8_t> content(
            reinterpret_cast<const std::uint8_t*>(c.content.data()), c.content.size());
        // The path is printed to identify the failing row; "/logo.svg" occurs twice, so there the
        // expected and actual types have to be read with the content.
        EXPECT_EQ(webshell::content_type(c.path, content), c.type) << c.path;
    }
}

}  // namespace
