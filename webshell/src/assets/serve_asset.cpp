// What a page receives for a request on the application's own origin.
#include "assets/request_key.h"

#include <webshell/assets.h>
#include <webshell/text.h>

#include <array>

namespace webshell {
namespace {

AssetResponse answer(int status, std::string_view origin, std::string type,
                     std::vector<std::uint8_t> body) {
    AssetResponse response;
    response.status = status;
    response.headers = {{"Access-Control-Allow-Origin", std::string(origin)},
                        {"Content-Type", std::move(type)}};
    response.body = std::move(body);
    return response;
}

std::vector<std::uint8_t> repaired_page(const std::vector<std::uint8_t>& content) {
    const std::string text = utf8_repair(
        std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    return {text.begin(), text.end()};
}

}  // namespace

AssetResponse serve_asset(const AssetProvider& assets, std::string_view uri,
                          std::string_view origin) {
    const std::string path = detail::decoded_request_path(request_path(uri, origin));
    const std::array<std::string, 4> candidates = {path, path + ".html", path + "/index.html",
                                                   "index.html"};
    for (const std::string& candidate : candidates) {
        const std::string key = detail::key_from_components(candidate);
        std::optional<std::vector<std::uint8_t>> content = assets.get(key);
        if (!content) continue;
        if (key.ends_with(".html")) *content = repaired_page(*content);
        std::string type = content_type(key, *content);
        return answer(200, origin, std::move(type), std::move(*content));
    }
    const std::string message = "asset not found: " + path;
    return answer(500, origin, "text/plain", {message.begin(), message.end()});
}

}  // namespace webshell
