/*
 * Answers whether a command may run for a given window, webview and caller origin, using grants
 * fixed at construction. A fitting denial beats every allowance, and a command nobody allows is
 * refused with the same message.
 */
#include "webshell/acl.h"

namespace webshell {
namespace {

Error rejection(std::string_view command_key) {
    return error("Command " + std::string(command_key) + " not allowed by ACL");
}

}  // namespace

Authority::Authority(Manifests manifests, GrantTable grants)
    : manifests_(std::move(manifests)), grants_(std::move(grants)) {}

// Local calls to commands without the "plugin:" prefix count only when own_command_access_list is
// set; remote calls count for all but the channel fetch command.
bool Authority::applies(std::string_view command_key, const CallerOrigin& origin) const {
    if (command_key == kChannelFetchCommand) return false;
    return command_key.starts_with("plugin:") || !origin.local || grants_.own_command_access_list;
}

Result<std::vector<const GrantEntry*>> Authority::check(std::string_view command_key, std::string_view window_label,
                                                        std::string_view webview_label,
                                                        const CallerOrigin& origin) const {
    // Denials compare the origin alone, so one made for a single window blocks the command in all
    // of them.
    if (auto denied = grants_.denied.find(command_key); denied != grants_.denied.end())
        for (const auto& entry : denied->second)
            if (entry.context.matches(origin)) return rejection(command_key);

    auto allowed = grants_.allowed.find(command_key);
    if (allowed == grants_.allowed.end()) return rejection(command_key);

    // The pointers lead into grants_ and must not outlive this Authority.
    std::vector<const GrantEntry*> matching;
    for (const auto& entry : allowed->second)
        if (entry.matches(window_label, webview_label, origin)) matching.push_back(&entry);
    if (matching.empty()) return rejection(command_key);
    return matching;
}

}  // namespace webshell
