/*
 * Decides from an address and the application's origin whether a navigation may start and where a
 * top-level one goes. Application pages are recognised by scheme, host and explicit port, so path
 * and query play no part. navigation_may_start goes by the scheme alone, except for about:
 * addresses.
 */
#include "core/navigation_policy.h"

#include "webshell/url.h"

#include <algorithm>
#include <array>

namespace webshell {
namespace {

bool is_scheme_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

// The scheme `uri` begins with, in lower case; empty when it begins with none.
std::string scheme_of(std::string_view uri) {
    auto colon = uri.find(':');
    if (colon == 0 || colon == std::string_view::npos) return {};
    std::string scheme;
    for (char c : uri.substr(0, colon)) {
        if (!is_scheme_char(c)) return {};
        scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    if (scheme.front() < 'a' || scheme.front() > 'z') return {};
    return scheme;
}

}  // namespace

std::string page_origin(std::string_view uri) {
    auto url = Url::parse(uri);
    if (!url) return {};
    std::string origin = url->scheme + "://" + url->host;
    if (url->port) origin += ":" + std::to_string(*url->port);
    return origin;
}

bool is_app_page(std::string_view uri, std::string_view app_origin) {
    // An unreadable address has an empty origin, so without the first test it would match an empty
    // app_origin.
    return !app_origin.empty() && page_origin(uri) == app_origin;
}

TopLevelNavigation top_level_navigation(std::string_view uri, std::string_view app_origin) {
    // Tested first, because an application served over http or https would otherwise be sent to
    // the browser.
    if (is_app_page(uri, app_origin)) return TopLevelNavigation::Load;
    auto url = Url::parse(uri);
    if (url && (url->scheme == "http" || url->scheme == "https") && !url->host.empty())
        return TopLevelNavigation::OpenInBrowser;
    return TopLevelNavigation::Refuse;
}

bool navigation_may_start(std::string_view uri, std::string_view app_origin) {
    static constexpr std::array<std::string_view, 4> kAnswered = {"http", "https", "data", "blob"};
    std::string scheme = scheme_of(uri);
    if (scheme.empty()) return false;
    if (scheme == "about") return uri.substr(scheme.size() + 1) == "srcdoc";
    return scheme == scheme_of(app_origin) || std::find(kAnswered.begin(), kAnswered.end(), scheme) != kAnswered.end();
}

}  // namespace webshell
