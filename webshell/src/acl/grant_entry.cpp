/*
 * Tells whether one grant covers a call, by the caller's origin and by glob patterns over the
 * labels.
 */
#include <algorithm>

#include "webshell/acl.h"

namespace webshell {
namespace {

bool any_matches(const std::vector<GlobPattern>& patterns, std::string_view label) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [label](const GlobPattern& pattern) { return pattern.matches(label); });
}

}  // namespace

// An entry without a remote address serves local callers only, and one with an address never
// serves them.
bool ExecutionContext::matches(const CallerOrigin& origin) const {
    if (!remote_url) return origin.local;
    return !origin.local && remote_url->matches(origin.url);
}

Result<GrantEntry> GrantEntry::local(const std::vector<std::string>& window_patterns) {
    GrantEntry entry;
    entry.windows.reserve(window_patterns.size());
    for (const auto& text : window_patterns) {
        auto pattern = GlobPattern::compile(text);
        if (!pattern) return error(pattern.error());
        entry.windows.push_back(std::move(pattern).value());
    }
    return entry;
}

// The origin must fit, and then either label is enough. Empty pattern lists match nothing, so an
// entry with neither windows nor webviews covers no call.
bool GrantEntry::matches(std::string_view window_label, std::string_view webview_label,
                         const CallerOrigin& origin) const {
    return context.matches(origin) && (any_matches(webviews, webview_label) || any_matches(windows, window_label));
}

}  // namespace webshell
