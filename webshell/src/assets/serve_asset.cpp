// What a page receives for a request on the application's own origin.
#include "assets/request_key.h"

#include <webshell/assets.h>
#include <webshell/text.h>


namespace webshell {
namespace {

AssetResponse answer(int status, std::string_view origin, std::string type,
                     std::vector<std::uint8_t> body) {
    AssetResponse response;
    response.status = status;
    // Built in place: an initializer list would make each string twice.
    response.headers.reserve(2);
    response.headers.emplace_back("Access-Control-Allow-Origin", origin);
    response.headers.emplace_back("Content-Type", std::move(type));
    response.body = std::move(body);
    return response;
}

// A page that is valid UTF-8 already keeps its bytes as they are.
void repair_page(std::vector<std::uint8_t>& content) {
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    if (is_valid_utf8(text)) return;
    const std::string repaired = utf8_repair(text);
    content.assign(repaired.begin(), repaired.end());
}

// The keys tried in turn, each made only when the ones before it are absent.
constexpr int key_attempts = 4;
std::string candidate_key(const std::string& path, int attempt) {
    switch (attempt) {
        case 0: return detail::key_from_components(path);
        case 1: return detail::key_from_components(path + ".html");
        case 2: return detail::key_from_components(path + "/index.html");
        default: return detail::key_from_components("index.html");
    }
}

}  // namespace

AssetResponse serve_asset(const AssetProvider& assets, std::string_view uri,
                          std::string_view origin) {
    const std::string path = detail::decoded_request_path(request_path(uri, origin));
    for (int attempt = 0; attempt < key_attempts; ++attempt) {
        const std::string key = candidate_key(path, attempt);
        std::optional<std::vector<std::uint8_t>> content = assets.get(key);
        if (!content) continue;
        if (key.ends_with(".html")) repair_page(*content);
        std::string type = content_type(key, *content);
        return answer(200, origin, std::move(type), std::move(*content));
    }
    const std::string message = "asset not found: " + path;
    return answer(500, origin, "text/plain", {message.begin(), message.end()});
}

}  // namespace webshell
