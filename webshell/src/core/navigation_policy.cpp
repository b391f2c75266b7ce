#include "core/navigation_policy.h"

#include "webshell/url.h"

namespace webshell {

std::string page_origin(std::string_view uri) {
    auto url = Url::parse(uri);
    if (!url) return {};
    std::string origin = url->scheme + "://" + url->host;
    if (url->port) origin += ":" + std::to_string(*url->port);
    return origin;
}

bool is_app_page(std::string_view uri, std::string_view app_origin) {
    return !app_origin.empty() && page_origin(uri) == app_origin;
}

TopLevelNavigation top_level_navigation(std::string_view uri, std::string_view app_origin) {
    if (is_app_page(uri, app_origin)) return TopLevelNavigation::Load;
    auto url = Url::parse(uri);
    if (url && (url->scheme == "http" || url->scheme == "https") && !url->host.empty())
        return TopLevelNavigation::OpenInBrowser;
    return TopLevelNavigation::Refuse;
}

}  // namespace webshell
