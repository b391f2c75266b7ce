// Feeds arbitrary calls to the access check of the application's grant table.
// Input: one flag byte (bit 0: the page is local), then the command key, the
// window label, the web-view label and the page address, separated by "\n".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "permissions.h"
#include "webshell/acl.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

const webshell::Authority& authority() {
    static const auto instance = [] {
        auto manifests = korvel::build_permission_manifests();
        auto grants = korvel::build_grant_table(manifests);
        require(grants.ok());
        return std::make_unique<const webshell::Authority>(std::move(manifests), std::move(grants).value());
    }();
    return *instance;
}

std::vector<std::string_view> fields(std::string_view text, std::size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        auto cut = text.find('\n');
        if (cut == std::string_view::npos) break;
        out.push_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    out.push_back(text);
    out.resize(count);
    return out;
}

// An allowed call names a granted key and gets only its own, matching entries.
void check_call(std::string_view key, std::string_view window, std::string_view webview,
                const webshell::CallerOrigin& origin) {
    auto result = authority().check(key, window, webview, origin);
    if (!result) {
        require(result.error() == "Command " + std::string(key) + " not allowed by ACL");
        return;
    }
    auto granted = authority().grants().allowed.find(key);
    require(granted != authority().grants().allowed.end());
    require(!result->empty() && origin.local);
    for (const webshell::GrantEntry* entry : *result) {
        require(std::any_of(granted->second.begin(), granted->second.end(),
                            [entry](const webshell::GrantEntry& e) { return &e == entry; }));
        require(entry->matches(window, webview, origin));
    }
}

// A label without glob characters is a pattern that matches exactly itself.
void check_pattern(std::string_view text, std::string_view subject) {
    auto pattern = webshell::GlobPattern::compile(text);
    if (text.find_first_of("*?[") != std::string_view::npos) {
        if (pattern) (void)pattern->matches(subject);
        return;
    }
    require(pattern.ok() && pattern->matches(text));
    require(pattern->matches(subject) == (subject == text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto parts = fields(input, 4);
    webshell::CallerOrigin origin{(data[0] & 1) != 0, std::string(parts[3])};
    if (authority().applies(parts[0], origin)) check_call(parts[0], parts[1], parts[2], origin);
    check_pattern(parts[1], parts[2]);
    return 0;
}
