// The Content-Type of a served asset: its signature, else its extension.
#include "assets/content_signature.h"

#include <webshell/assets.h>

namespace webshell {
namespace {

struct ExtensionType {
    std::string_view extension;
    std::string_view type;
};

constexpr ExtensionType extension_types[] = {
    {"bin", "application/octet-stream"},
    {"css", "text/css"},
    {"less", "text/css"},
    {"sass", "text/css"},
    {"styl", "text/css"},
    {"csv", "text/csv"},
    {"html", "text/html"},
    {"ico", "image/vnd.microsoft.icon"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"json", "application/json"},
    {"jsonld", "application/ld+json"},
    {"mp4", "video/mp4"},
    {"rtf", "application/rtf"},
    {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
};

// Compares extensions case-sensitively: "site.css" gives "text/css", while "site.CSS" is unknown
// and ends at "text/html".
std::string_view type_by_extension(std::string_view path) {
    // Without a "/" the search gives npos, and adding 1 wraps to 0, which keeps the whole path.
    // Cutting the folders off first stops "v1.2/readme" from yielding the extension "2/readme".
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return "application/octet-stream";
    const std::string_view extension = name.substr(dot + 1);
    for (const ExtensionType& known : extension_types)
        if (known.extension == extension) return known.type;
    // Reached for an unlisted extension, including the empty one of "page."; a name without any
    // dot has already left as a byte stream.
    return "text/html";
}

}  // namespace

std::string content_type(std::string_view path, std::span<const std::uint8_t> content) {
    // An SVG file may open with "<!--", which the signature check would report as "text/html", so
    // its extension decides.
    if (!path.ends_with(".svg"))
        if (const auto signature = detail::content_signature(content)) return std::string(*signature);
    return std::string(type_by_extension(path));
}

}  // namespace webshell
