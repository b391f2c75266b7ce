#pragma once
// Access control for platform commands: the permission manifests of each
// plugin, the grant table that opens commands to windows, and the authority
// that checks every call from a page against that table.
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "webshell/result.h"

namespace webshell {

// The internal command that hands channel data to a page; it is never checked.
// Our channels deliver their messages by script, so no page sends it today.
inline constexpr std::string_view kChannelFetchCommand = "plugin:__channel__|fetch";

// A glob over a whole label, letter case counting: "*" matches any run of
// characters (the empty run too), "?" one character, "[abc]", "[a-z]" and
// "[!a-z]" one character of (or not of) a class; "]" right after the opening
// "[" (or "[!") is a member. Characters are bytes: labels are ASCII.
class GlobPattern {
public:
    static Result<GlobPattern> compile(std::string_view text);

    bool matches(std::string_view subject) const;
    const std::string& text() const { return text_; }

private:
    struct Token {
        bool any_run = false;
        std::bitset<256> one_of;  // bytes accepted when not any_run
    };

    GlobPattern(std::string text, std::vector<Token> tokens)
        : text_(std::move(text)), tokens_(std::move(tokens)) {}

    std::string text_;
    std::vector<Token> tokens_;
};

// Opens or closes commands of one plugin key.
struct Permission {
    std::string identifier;
    std::vector<std::string> allowed_commands;
    std::vector<std::string> denied_commands;
    std::optional<std::string> description;
    std::optional<std::vector<nlohmann::json>> allowed_scopes;
    std::optional<std::vector<nlohmann::json>> denied_scopes;
    std::optional<std::vector<std::string>> platforms;
    std::optional<std::uint64_t> version;  // never zero when set
};

// Members are identifiers of the same key ("allow-open") or references into
// another key ("core:path:default").
struct PermissionSet {
    std::string identifier;
    std::string description;
    std::vector<std::string> permissions;
};

struct Manifest {
    PermissionSet default_set;
    std::map<std::string, Permission> permissions;
    std::map<std::string, PermissionSet> sets;
    std::optional<nlohmann::json> global_scope_schema;
};

// Plugin key ("core:window", "dialog") -> its manifest.
using Manifests = std::map<std::string, Manifest>;

// The calling page: local when served from the application's own origin
// "korvel://localhost", else remote with the page's address.
struct CallerOrigin {
    bool local = true;
    std::string url;
};

// Which pages an entry serves: local pages only, or remote pages whose address
// matches the pattern.
struct ExecutionContext {
    std::optional<GlobPattern> remote_url;

    bool matches(const CallerOrigin& origin) const;
};

struct GrantEntry {
    ExecutionContext context;
    std::vector<GlobPattern> windows;
    std::vector<GlobPattern> webviews;
    std::optional<std::uint64_t> scope_id;

    // An entry for local pages in the windows the patterns name; fails when a
    // pattern does not compile.
    static Result<GrantEntry> local(const std::vector<std::string>& window_patterns);

    bool matches(std::string_view window_label, std::string_view webview_label,
                 const CallerOrigin& origin) const;
};

struct Scope {
    std::vector<nlohmann::json> allowed;
    std::vector<nlohmann::json> denied;
};

// Command key ("plugin:window|minimize") -> its entries.
using GrantMap = std::map<std::string, std::vector<GrantEntry>, std::less<>>;

struct GrantTable {
    GrantMap allowed;
    GrantMap denied;
    std::map<std::uint64_t, Scope> command_scopes;
    std::map<std::string, Scope> global_scopes;
    // Set when the application's own commands need grants too.
    bool own_command_access_list = false;
};

// Windows and the permissions granted to them; a permission is named as
// "<plugin key>:<identifier>", a key's default set as "<plugin key>:default".
struct Capability {
    std::vector<std::string> windows;
    std::vector<std::string> permissions;
};

// The grant table that the capabilities give: for every command a granted
// permission allows (or denies), one local entry per capability with that
// capability's windows, in capability order.
Result<GrantTable> resolve_grants(const Manifests& manifests, const std::vector<Capability>& capabilities);

// Decides which commands a page may call. Both tables are fixed at
// construction and only read afterwards, so any thread may check at any time
// without a lock.
class Authority {
public:
    Authority(Manifests manifests, GrantTable grants);

    const Manifests& manifests() const { return manifests_; }
    const GrantTable& grants() const { return grants_; }

    // Whether a call must pass check(): every platform command and every call
    // from a remote page does, the channel fetch never.
    bool applies(std::string_view command_key, const CallerOrigin& origin) const;

    // The entries that open the command to the caller, or the rejection
    // "Command <key> not allowed by ACL".
    Result<std::vector<const GrantEntry*>> check(std::string_view command_key, std::string_view window_label,
                                                 std::string_view webview_label,
                                                 const CallerOrigin& origin) const;

private:
    Manifests manifests_;
    GrantTable grants_;
};

}  // namespace webshell
