/*
 * Checks the access rules for commands that pages call, from single glob patterns up to decisions
 * on whole calls. The first tests compile patterns; the next read the manifests and grant table of
 * the authority that the application context builds, and compare them with the expectations
 * written out here. The check tests then put calls to that authority or to small hand-made tables,
 * asking first whether the rules apply and then whether the caller's labels and origin match a
 * grant. The last tests expand capabilities over a tiny manifest. The application's authority is
 * shared between tests, so they only read it.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app_context.h"
#include "permissions.h"
#include "webshell/acl.h"

using webshell::Authority;
using webshell::CallerOrigin;
using webshell::GlobPattern;
using webshell::GrantEntry;
using webshell::GrantTable;
using webshell::Manifests;

namespace {

// The first member says whether the page is local, the second is its address. The app's own
// entries carry no address pattern, so the flag alone separates these two callers there; the
// address counts only in the hand-made table with a remote entry.
const CallerOrigin kLocal{true, "korvel://localhost/index.html"};
const CallerOrigin kRemote{false, "https://example.com/index.html"};

// Builds the context on first use and keeps its authority in a static, so the returned reference
// stays valid for the whole run. The setup check is an EXPECT because ASSERT returns without a
// value and would not compile in a lambda that returns one.
const Authority& app_authority() {
    static const std::shared_ptr<const Authority> authority = [] {
        auto context = korvel::build_app_context(webshell::EmbeddedAssetTable{});
        EXPECT_TRUE(context.ok()) << context.error();
        return context->authority;
    }();
    return *authority;
}

// One text serves every refusal, whether the command is unknown, the window does not match or the
// page is remote, so tests can compare the message without knowing which rule refused the call.
std::string rejection(const std::string& key) { return "Command " + key + " not allowed by ACL"; }

// Turns compiled patterns back into their source text, in order, so that entries can be compared
// with plain string lists.
std::vector<std::string> texts(const std::vector<GlobPattern>& patterns) {
    std::vector<std::string> out;
    for (const auto& p : patterns) out.push_back(p.text());
    return out;
}

// Manifest keys carry a "core:" prefix that command keys lack: "core:window" becomes "window",
// while "dialog" stays as it is. The bare key "core" has no colon and is also left alone, which
// does not matter because its manifest has no permissions.
std::string plugin_of(const std::string& key) { return key.starts_with("core:") ? key.substr(5) : key; }

// The granted commands by plugin, and whether the preview windows hold their own entry.
struct PluginGrants {
    std::string plugin;
    // When true, each command of the row must have two entries in the table, the general one and
    // one for "ig-preview-*" alone; when false, just the general one.
    bool preview_entry;
    std::vector<std::string> commands;
};

// Written out by hand rather than derived from the manifests, so a change in what the application
// grants shows up as a failing test. The flag belongs to a whole row, which is why "webview" has
// two: four of its commands have the preview entry and two do not. Adding a command here also
// means changing the totals 111 and 97 in the grant table test.
const std::vector<PluginGrants>& expected_grants() {
    static const std::vector<PluginGrants> grants = {
        {"app", true,
         {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
          "version", "app_shell_version"}},
        {"event", true, {"emit", "emit_to", "listen", "unlisten"}},
        {"image", true, {"from_bytes", "from_path", "new", "rgba", "size"}},
        {"menu", true,
         {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
          "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
          "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text",
          "text"}},
        {"path", true,
         {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
        {"resources", true, {"close"}},
        {"tray", true,
         {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
          "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
        {"webview", true, {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
        {"webview", false, {"create_webview_window", "set_webview_zoom"}},
        {"window", true,
         {"activity_name", "available_monitors", "close", "current_monitor", "cursor_position", "get_all_windows",
          "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable",
          "is_decorated", "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
          "is_minimizable", "is_minimized", "is_resizable", "is_visible", "minimize", "monitor_from_point",
          "outer_position", "outer_size", "primary_monitor", "scale_factor", "scene_identifier", "set_focus",
          "start_dragging", "theme", "title", "toggle_maximize"}},
        {"dialog", false, {"message", "open", "save"}},
        {"process", false, {"exit", "restart"}},
        {"shell", false, {"execute", "kill", "open"}},
        {"updater", false, {"check", "download", "download_and_install", "install"}},
    };
    return grants;
}

// Command key -> whether it has the preview entry.
std::map<std::string, bool> expected_keys() {
    std::map<std::string, bool> keys;
    // emplace keeps the first value for a key, so a command listed in two rows of one plugin would
    // silently take the flag of the earlier row.
    for (const auto& g : expected_grants())
        for (const auto& c : g.commands) keys.emplace("plugin:" + g.plugin + "|" + c, g.preview_entry);
    return keys;
}

// These keys have no "plugin:" prefix. Local pages may call them without a grant as long as the
// table's own_command_access_list is off, and remote pages are refused either way.
const std::vector<std::string> kOwnCommands = {"get_api_port", "splash_done", "get_data_dir", "check_update_routed"};

}  // namespace

TEST(AclGlob, MatchesWholeLabelCaseSensitively) {
    // A star may match nothing, so "ig-preview-*" takes "ig-preview-" but not "ig-preview", which
    // lacks the dash. Inside brackets, a "]" in first place, a "-" in last place and a "*" stand
    // for themselves. The long run of a's has no b to end on: a matcher that retried every split
    // between the stars would take a very long time to say no, so this row also guards the running
    // time.
    struct Case {
        const char* pattern;
        const char* label;
        bool matches;
    } cases[] = {
        {"ig-preview-*", "ig-preview-", true},
        {"ig-preview-*", "ig-preview-chart-1", true},
        {"ig-preview-*", "ig-preview", false},
        {"ig-preview-*", "IG-preview-x", false},
        {"ig-preview-*", "x-ig-preview-1", false},
        {"main", "main", true},
        {"main", "Main", false},
        {"main", "mainx", false},
        {"main", "", false},
        {"", "", true},
        {"*", "", true},
        {"**", "anything", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "abcabc", true},
        {"a*b*c", "acb", false},
        {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"?", "a", true},
        {"?", "", false},
        {"?", "ab", false},
        {"[a-c]x", "bx", true},
        {"[a-c]x", "dx", false},
        {"[!a-c]x", "dx", true},
        {"[!a-c]x", "ax", false},
        {"[]]", "]", true},
        {"[a-]", "-", true},
        {"[*]", "*", true},
        {"[*]", "a", false},
    };
    for (const auto& c : cases) {
        auto pattern = GlobPattern::compile(c.pattern);
        ASSERT_TRUE(pattern.ok()) << c.pattern << ": " << pattern.error();
        EXPECT_EQ(pattern->matches(c.label), c.matches) << c.pattern << " ~ \"" << c.label << "\"";
        // The text must come back unchanged, since texts() and the comparisons built on it rely on
        // that.
        EXPECT_EQ(pattern->text(), c.pattern);
    }
}

// "[]" counts as unclosed because a "]" right after the opening bracket is a member of the class,
// so nothing is left to close it. A range must run upwards, and the message quotes the offending
// part as well as the whole pattern.
TEST(AclGlob, RejectsPatternsThatDoNotParse) {
    struct Case {
        const char* pattern;
        const char* error;
    } cases[] = {
        {"ig-[abc", "Pattern \"ig-[abc\" has an unclosed \"[\""},
        {"[]", "Pattern \"[]\" has an unclosed \"[\""},
        {"[!", "Pattern \"[!\" has an unclosed \"[\""},
        {"[z-a]", "Pattern \"[z-a]\" has the reversed range \"z-a\""},
    };
    for (const auto& c : cases) {
        auto pattern = GlobPattern::compile(c.pattern);
        ASSERT_FALSE(pattern.ok()) << c.pattern;
        EXPECT_EQ(pattern.error(), c.error);
    }
    // One bad pattern fails the whole entry, even though "main" before it is valid, and the
    // compile error is passed on word for word.
    auto entry = GrantEntry::local({"main", "[bad"});
    ASSERT_FALSE(entry.ok());
    EXPECT_EQ(entry.error(), "Pattern \"[bad\" has an unclosed \"[\"");
}

TEST(AclManifests, KeysAndPermissionCounts) {
    const Manifests& manifests = app_authority().manifests();
    // The pairs are compared in iteration order, which is by key: "core" comes before "core:app",
    // and "dialog" after the core plugins. The counts are even because permissions come as allow
    // and deny pairs, so 358 in total makes 179 of each. "core" has none of its own and serves
    // only to gather the default sets of others.
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"core", 0},         {"core:app", 30},   {"core:event", 8},    {"core:image", 10}, {"core:menu", 44},
        {"core:path", 16},   {"core:resources", 2}, {"core:tray", 24}, {"core:webview", 36}, {"core:window", 156},
        {"dialog", 10},      {"process", 4},     {"shell", 10},        {"updater", 8},
    };
    std::vector<std::pair<std::string, std::size_t>> actual;
    std::size_t total = 0;
    for (const auto& [key, manifest] : manifests) {
        actual.emplace_back(key, manifest.permissions.size());
        total += manifest.permissions.size();
        EXPECT_EQ(manifest.default_set.identifier, "default") << key;
        EXPECT_EQ(manifest.default_set.description, "") << key;
        EXPECT_TRUE(manifest.sets.empty()) << key;
        EXPECT_FALSE(manifest.global_scope_schema.has_value()) << key;
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(total, 358u);
}

TEST(AclManifests, EveryPermissionAllowsOrDeniesOneCommandByName) {
    for (const auto& [key, manifest] : app_authority().manifests()) {
        for (const auto& [id, p] : manifest.permissions) {
            EXPECT_EQ(p.identifier, id);
            bool allow = id.starts_with("allow-");
            ASSERT_TRUE(allow || id.starts_with("deny-")) << id;
            const auto& commands = allow ? p.allowed_commands : p.denied_commands;
            EXPECT_TRUE((allow ? p.denied_commands : p.allowed_commands).empty()) << key << ":" << id;
            // This has to be an ASSERT, because the next line reads the first element and would be
            // out of bounds on an empty list.
            ASSERT_EQ(commands.size(), 1u) << key << ":" << id;
            std::string name = commands[0];
            for (char& c : name)
                if (c == '_') c = '-';
            // Cuts off "allow-" (6 characters) or "deny-" (5). For "allow-set-webview-zoom" the
            // suffix is "set-webview-zoom", the same as the command set_webview_zoom once its
            // underscores have become dashes.
            std::string suffix = id.substr(allow ? 6 : 5);
            // "ask" and "confirm" are further names for the command "message", so the dialog
            // plugin has ten permissions for only three commands.
            bool dialog_alias = key == "dialog" && (suffix == "ask" || suffix == "confirm");
            if (dialog_alias) {
                EXPECT_EQ(commands[0], "message") << id;
            } else {
                EXPECT_EQ(suffix, name) << key << ":" << id;
            }
            // Scopes matter most here: resolve_grants refuses a permission that carries allowed
            // scopes, so one of these gaining them could no longer be granted.
            EXPECT_FALSE(p.description || p.allowed_scopes || p.denied_scopes || p.platforms || p.version)
                << key << ":" << id;
        }
    }
    const auto& webview = app_authority().manifests().at("core:webview").permissions;
    EXPECT_EQ(webview.at("allow-set-webview-zoom").allowed_commands, std::vector<std::string>{"set_webview_zoom"});
    const auto& dialog = app_authority().manifests().at("dialog").permissions;
    // The alias branch in the loop above runs only for ids that exist, so it would pass if they
    // vanished; their presence is checked here.
    for (const char* id : {"allow-ask", "allow-confirm", "deny-ask", "deny-confirm"}) EXPECT_EQ(dialog.count(id), 1u);
}

TEST(AclManifests, DefaultSetMembersInOrder) {
    const Manifests& manifests = app_authority().manifests();
    using Members = std::vector<std::string>;
    // Vectors compare element by element, so the order of the members is fixed along with the
    // members themselves.
    EXPECT_EQ(manifests.at("core").default_set.permissions,
              (Members{"core:path:default", "core:event:default", "core:window:default", "core:webview:default",
                       "core:app:default", "core:image:default", "core:resources:default", "core:menu:default",
                       "core:tray:default"}));
    EXPECT_EQ(manifests.at("core:app").default_set.permissions,
              (Members{"allow-version", "allow-name", "allow-app-shell-version", "allow-identifier",
                       "allow-bundle-type", "allow-register-listener", "allow-remove-listener",
                       "allow-supports-multiple-windows"}));
    EXPECT_EQ(manifests.at("dialog").default_set.permissions, (Members{"allow-message", "allow-save", "allow-open"}));
    EXPECT_EQ(manifests.at("updater").default_set.permissions,
              (Members{"allow-check", "allow-download", "allow-install", "allow-download-and-install"}));
    EXPECT_EQ(manifests.at("shell").default_set.permissions, Members{"allow-open"});
    const std::map<std::string, std::size_t> sizes = {{"core:event", 4}, {"core:image", 5}, {"core:menu", 22},
                                                      {"core:path", 8},  {"core:resources", 1}, {"core:tray", 12},
                                                      {"core:webview", 4}, {"core:window", 28}, {"process", 2}};
    for (const auto& [key, size] : sizes) EXPECT_EQ(manifests.at(key).default_set.permissions.size(), size) << key;
    for (const auto& [key, manifest] : manifests) {
        // The members of "core" are sets of other plugins, such as "core:path:default", and would
        // not be found among its own permissions. Elsewhere the members are bare ids from the same
        // manifest.
        if (key == "core") continue;
        for (const auto& member : manifest.default_set.permissions)
            EXPECT_EQ(manifest.permissions.count(member), 1u) << key << ": " << member;
    }
}

TEST(AclGrantTable, HoldsExactlyTheGrantedCommands) {
    const GrantTable& table = app_authority().grants();
    const auto expected = expected_keys();
    std::vector<std::string> keys, wanted;
    for (const auto& [key, entries] : table.allowed) keys.push_back(key);
    for (const auto& [key, preview] : expected) wanted.push_back(key);
    // Compared as sequences, so the table must iterate in ascending key order, as the expected
    // std::map does. A missing and a surplus command both fail here.
    EXPECT_EQ(keys, wanted);
    EXPECT_EQ(keys.size(), 111u);
    EXPECT_TRUE(table.denied.empty());
    EXPECT_TRUE(table.command_scopes.empty());
    EXPECT_TRUE(table.global_scopes.empty());
    EXPECT_FALSE(table.own_command_access_list);

    std::size_t with_preview = 0;
    for (const auto& [key, entries] : table.allowed) {
        // The count guards at(), which would throw for a key that is not expected. Such a key has
        // already failed the comparison above and is then treated as having no preview entry.
        bool preview = expected.count(key) && expected.at(key);
        with_preview += preview;
        // Stops the test on a wrong size, because the lines below index entries 0 and 1. A preview
        // window matches both entries of a command that has two, which is where the count of 2 in
        // the next test comes from.
        ASSERT_EQ(entries.size(), preview ? 2u : 1u) << key;
        EXPECT_EQ(texts(entries[0].windows), (std::vector<std::string>{"ig-preview-*", "main", "splash"})) << key;
        if (preview) {
            EXPECT_EQ(texts(entries[1].windows), std::vector<std::string>{"ig-preview-*"}) << key;
        }
        for (const auto& entry : entries) {
            // An entry without an address pattern is for local pages, so this is what closes the
            // whole table to remote ones.
            EXPECT_FALSE(entry.context.remote_url.has_value()) << key;
            EXPECT_TRUE(entry.webviews.empty()) << key;
            EXPECT_FALSE(entry.scope_id.has_value()) << key;
        }
    }
    // The other 14 of the 111 commands are the two odd webview ones and those of dialog (3),
    // process (2), shell (3) and updater (4).
    EXPECT_EQ(with_preview, 97u);
}

TEST(AclCheck, DecidesEveryCallAsTheTableSays) {
    enum class Expect { Unchecked, Allowed, Rejected };
    // The plugin is part of the key: set_title is granted to "tray", yet "plugin:window|set_title"
    // is refused. Minimize from "ig-preview-x" matches two entries, but create_webview_window from
    // a preview window matches one, having no preview entry. Own commands go unchecked even from
    // the unlisted window "other", and the channel fetch command even from a remote page.
    struct Case {
        std::string key;
        std::string window;
        CallerOrigin origin;
        Expect expect;
        std::size_t entries = 0;  // matching entries when allowed
    } cases[] = {
        {"plugin:window|set_title", "main", kLocal, Expect::Rejected},
        {"plugin:window|show", "main", kLocal, Expect::Rejected},
        {"plugin:window|minimize", "main", kLocal, Expect::Allowed, 1},
        {"plugin:window|minimize", "splash", kLocal, Expect::Allowed, 1},
        {"plugin:window|minimize", "ig-preview-x", kLocal, Expect::Allowed, 2},
        {"plugin:window|minimize", "ig-preview-", kLocal, Expect::Allowed, 2},
        {"plugin:window|minimize", "Main", kLocal, Expect::Rejected},
        {"plugin:window|minimize", "other", kLocal, Expect::Rejected},
        {"plugin:shell|open", "main", kLocal, Expect::Allowed, 1},
        {"plugin:shell|spawn", "main", kLocal, Expect::Rejected},
        {"plugin:shell|stdin_write", "main", kLocal, Expect::Rejected},
        {"plugin:dialog|message", "main", kLocal, Expect::Allowed, 1},
        {"plugin:updater|download", "main", kLocal, Expect::Allowed, 1},
        {"plugin:updater|install", "main", kLocal, Expect::Allowed, 1},
        {"plugin:process|exit", "main", kLocal, Expect::Allowed, 1},
        {"plugin:webview|create_webview_window", "main", kLocal, Expect::Allowed, 1},
        {"plugin:webview|create_webview_window", "ig-preview-chart", kLocal, Expect::Allowed, 1},
        {"plugin:webview|create_webview", "main", kLocal, Expect::Rejected},
        {"plugin:clipboard|read_text", "main", kLocal, Expect::Rejected},
        {"plugin:window|minimize", "main", kRemote, Expect::Rejected},
        {"get_api_port", "splash", kLocal, Expect::Unchecked},
        {"splash_done", "splash", kLocal, Expect::Unchecked},
        {"get_data_dir", "ig-preview-1", kLocal, Expect::Unchecked},
        {"get_data_dir", "other", kLocal, Expect::Unchecked},
        {"get_api_port", "main", kRemote, Expect::Rejected},
        {std::string(webshell::kChannelFetchCommand), "main", kLocal, Expect::Unchecked},
        {std::string(webshell::kChannelFetchCommand), "main", kRemote, Expect::Unchecked},
    };
    const Authority& authority = app_authority();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " from " + c.window + (c.origin.local ? " (local)" : " (remote)"));
        // Unchecked means exactly that applies() says no. A caller asks applies() first and goes
        // on to check() only if it says yes, which is the order followed here.
        EXPECT_EQ(authority.applies(c.key, c.origin), c.expect != Expect::Unchecked);
        if (c.expect == Expect::Unchecked) continue;
        // The same label is passed for the window and the webview. The app's entries list no
        // webview patterns, so only the window patterns can match.
        auto result = authority.check(c.key, c.window, c.window, c.origin);
        if (c.expect == Expect::Allowed) {
            ASSERT_TRUE(result.ok()) << result.error();
            EXPECT_EQ(result->size(), c.entries);
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error(), rejection(c.key));
        }
    }
}

TEST(AclCheck, RemotePagesAreRefusedEverything) {
    const Authority& authority = app_authority();
    std::vector<std::string> keys = kOwnCommands;
    // Adds every granted command to the own ones, so the refusals cannot be put down to a missing
    // grant. The channel fetch command is left out because it goes unchecked for remote pages too.
    for (const auto& [key, entries] : authority.grants().allowed) keys.push_back(key);
    for (const auto& key : keys) {
        EXPECT_TRUE(authority.applies(key, kRemote)) << key;
        auto result = authority.check(key, "main", "main", kRemote);
        ASSERT_FALSE(result.ok()) << key;
        EXPECT_EQ(result.error(), rejection(key));
    }
}

// Walks every command the manifests know, not just the granted ones, and expects check() to agree
// with the handwritten list. The three labels stand for the three patterns of the general entry,
// so a granted command must pass from each of them.
TEST(AclCheck, EveryPlatformCommandOutsideTheTableIsClosed) {
    const Authority& authority = app_authority();
    const auto granted = expected_keys();
    std::size_t commands = 0;
    for (const auto& [plugin_key, manifest] : authority.manifests()) {
        for (const auto& [id, permission] : manifest.permissions) {
            for (const auto& command : permission.allowed_commands) {
                std::string key = "plugin:" + plugin_of(plugin_key) + "|" + command;
                // Counts permissions, not distinct keys: allow-message, allow-ask and
                // allow-confirm all lead to "plugin:dialog|message", which is therefore tried
                // three times.
                ++commands;
                for (const char* window : {"main", "splash", "ig-preview-7"})
                    EXPECT_EQ(authority.check(key, window, window, kLocal).ok(), granted.count(key) == 1)
                        << key << " from " << window;
            }
        }
    }
    EXPECT_EQ(commands, 179u);  // one per "allow-" permission
}

TEST(AclCheck, OwnCommandsNeedGrantsOnceTheAccessListIsOn) {
    GrantTable table;
    // Must be set before the table is moved into the authority. With no grants in the table,
    // switching the list on closes every own command even to local pages.
    table.own_command_access_list = true;
    Authority authority({}, std::move(table));
    for (const auto& command : kOwnCommands) {
        EXPECT_TRUE(authority.applies(command, kLocal)) << command;
        EXPECT_FALSE(authority.check(command, "main", "main", kLocal).ok()) << command;
    }
    // The channel fetch command stays outside the rules even with the access list on.
    EXPECT_FALSE(authority.applies(webshell::kChannelFetchCommand, kLocal));
}

TEST(AclCheck, MatchesOriginsWebViewsAndDenials) {
    auto entry = [](std::vector<std::string> windows) { return GrantEntry::local(windows).value(); };
    GrantTable table;
    GrantEntry remote = entry({"main"});
    remote.context.remote_url = GlobPattern::compile("https://example.com/*").value();
    table.allowed["plugin:x|remote"].push_back(std::move(remote));
    // A match on either label is enough. Window "other" gets in through webview "view-1", and
    // webview "other" gets in through window "w"; with both labels "other" the call is refused.
    GrantEntry by_webview = entry({"w"});
    by_webview.webviews.push_back(GlobPattern::compile("view-*").value());
    table.allowed["plugin:x|webview"].push_back(std::move(by_webview));
    table.allowed["plugin:x|denied"].push_back(entry({"*"}));
    // The grant for "*" would admit "main" by itself, and the denial names only "nowhere". The
    // call from "main" is still refused, so a denial's window patterns do not narrow it.
    table.denied["plugin:x|denied"].push_back(entry({"nowhere"}));
    const Authority authority({}, std::move(table));

    struct Case {
        const char* key;
        const char* window;
        const char* webview;
        CallerOrigin origin;
        bool allowed;
    } cases[] = {
        {"plugin:x|remote", "main", "main", {false, "https://example.com/app"}, true},
        {"plugin:x|remote", "main", "main", {false, "https://example.org/app"}, false},
        {"plugin:x|remote", "main", "main", kLocal, false},
        {"plugin:x|remote", "other", "other", {false, "https://example.com/app"}, false},
        {"plugin:x|webview", "other", "view-1", kLocal, true},
        {"plugin:x|webview", "w", "other", kLocal, true},
        {"plugin:x|webview", "other", "other", kLocal, false},
        // A denial for local pages closes the command to every local window.
        {"plugin:x|denied", "main", "main", kLocal, false},
    };
    for (const auto& c : cases) {
        auto result = authority.check(c.key, c.window, c.webview, c.origin);
        EXPECT_EQ(result.ok(), c.allowed) << c.key << " " << c.window << "/" << c.webview << " " << c.origin.url;
        if (!result.ok()) {
            EXPECT_EQ(result.error(), rejection(c.key));
        }
    }
}

namespace {

// core:default -> core:a:default -> allow-x, deny-y; core:a:extra -> allow-z and core:a:default again.
Manifests small_manifests() {
    Manifests manifests;
    manifests["core"].default_set = {"default", "", {"core:a:default"}};
    // No further key is added after this reference is taken, so the map's growth cannot disturb
    // it.
    auto& a = manifests["core:a"];
    auto add = [&a](std::string id, std::vector<std::string> allowed, std::vector<std::string> denied) {
        webshell::Permission p;
        // The id is copied, not moved, because it is needed again as the key.
        p.identifier = id;
        p.allowed_commands = std::move(allowed);
        p.denied_commands = std::move(denied);
        a.permissions.emplace(id, std::move(p));
    };
    add("allow-x", {"x"}, {});
    add("deny-y", {}, {"y"});
    add("allow-z", {"z"}, {});
    add("allow-s", {"s"}, {});
    // No set contains allow-s, so its scope does not get in the way of the tests that resolve
    // sets; it is reached only by naming it directly.
    a.permissions.at("allow-s").allowed_scopes = std::vector<nlohmann::json>{{{"path", "/tmp"}}};
    a.default_set = {"default", "", {"allow-x", "deny-y"}};
    // Mixes the two ways a set can name its members: a bare id of the same plugin and a full key
    // leading to another set.
    a.sets["extra"] = {"extra", "", {"allow-z", "core:a:default"}};
    return manifests;
}

}  // namespace

TEST(AclResolve, ExpandsSetsIntoEntriesInCapabilityOrder) {
    // The first capability expands to allow-x and deny-y for "w1". The second yields allow-z, the
    // default set's pair and then allow-x once more by name, yet "plugin:a|x" gets a single entry
    // for {"w2", "w3"}: repeats within one capability collapse, while separate capabilities keep
    // separate entries.
    auto table = webshell::resolve_grants(small_manifests(), {{{"w1"}, {"core:default"}},
                                                              {{"w2", "w3"}, {"core:a:extra", "core:a:allow-x"}}});
    ASSERT_TRUE(table.ok()) << table.error();
    auto windows_of = [](const webshell::GrantMap& map) {
        std::map<std::string, std::vector<std::vector<std::string>>> out;
        for (const auto& [key, entries] : map)
            for (const auto& e : entries) out[key].push_back(texts(e.windows));
        return out;
    };
    using Shape = std::map<std::string, std::vector<std::vector<std::string>>>;
    EXPECT_EQ(windows_of(table->allowed),
              (Shape{{"plugin:a|x", {{"w1"}, {"w2", "w3"}}}, {"plugin:a|z", {{"w2", "w3"}}}}));
    EXPECT_EQ(windows_of(table->denied), (Shape{{"plugin:a|y", {{"w1"}, {"w2", "w3"}}}}));
}

TEST(AclResolve, ReportsWhatCannotBeGranted) {
    // The plugin key is what stands before the last colon: "core:b:default" is looked up under
    // "core:b", and "nokey" has no colon at all. A bad window pattern fails the same way, with the
    // compile error passed on.
    struct Case {
        webshell::Capability capability;
        const char* error;
    } cases[] = {
        {{{"w"}, {"nokey"}}, "Permission \"nokey\" names no plugin key"},
        {{{"w"}, {"core:b:default"}}, "Permission \"core:b:default\" names an unknown plugin key"},
        {{{"w"}, {"core:a:allow-q"}}, "Unknown permission \"core:a:allow-q\""},
        {{{"w"}, {"core:a:allow-s"}}, "Permission \"core:a:allow-s\" has scopes, which a grant cannot carry"},
        {{{"[w"}, {"core:default"}}, "Pattern \"[w\" has an unclosed \"[\""},
    };
    for (const auto& c : cases) {
        // Each capability is resolved alone, so every error can come only from the case at hand.
        auto table = webshell::resolve_grants(small_manifests(), {c.capability});
        ASSERT_FALSE(table.ok()) << c.error;
        EXPECT_EQ(table.error(), c.error);
    }
}
