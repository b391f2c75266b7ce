#pragma once
// Where a window's top-level navigation may go: the application's own pages
// load in the window, web addresses go to the system browser, and anything
// else is refused.
#include <string>
#include <string_view>

namespace webshell {

// "scheme://host[:port]" of `uri`; empty when it is not an absolute address.
std::string page_origin(std::string_view uri);

// Whether `uri` is a page of the application served at `app_origin` ("scheme://host").
bool is_app_page(std::string_view uri, std::string_view app_origin);

enum class TopLevelNavigation { Load, OpenInBrowser, Refuse };

TopLevelNavigation top_level_navigation(std::string_view uri, std::string_view app_origin);

// Whether a navigation to `uri` may start at all, in the top frame or in any frame within:
// the decision at the start cannot tell them apart. Addresses that come back with an
// answer may (the top frame's answer is then decided by top_level_navigation), and so may
// a frame's inline document, "about:srcdoc". Every other address (about:blank and the
// other about: pages, schemes nothing serves) would replace the page without an answer.
bool navigation_may_start(std::string_view uri, std::string_view app_origin);

}  // namespace webshell
