/*
 * Builds the permission manifests of the platform and its plugins and resolves the window grants
 * against them. One table lists each key's commands, its default commands and its aliases; every
 * entry becomes a manifest with paired allow and deny permissions and a default set. The
 * capabilities then name those permissions as key, colon and permission, so a name changed in the
 * table must be changed there as well. The manifests have to be built first, because resolving the
 * grants reads them.
 */
#include "permissions.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvel {
namespace {

using Names = std::vector<std::string_view>;

// A second permission name for a command that has one already.
struct Alias {
    // Used as it stands after "allow-" and "deny-", without passing through permission_name, so it
    // must be written with hyphens if it has several words.
    std::string_view name;
    std::string_view command;
};

// One manifest in the making. The views point at string literals, so they stay valid when the
// table itself is gone.
struct PluginCommands {
    std::string_view key;
    // Each command here gets its two permissions. A default command must be listed here too, or
    // the default set would name a permission that its manifest does not define.
    Names commands;
    Names default_commands;  // the default set, in order
    std::vector<Alias> aliases;
};

// The default sets differ in width: those of events, paths and menus cover all their commands,
// while the window set holds queries and the internal maximize toggle. Commands such as closing or
// minimizing a window therefore have to be granted by name in capabilities(). The shell's default
// is "open" alone.
std::vector<PluginCommands> plugin_commands() {
    return {
        {"core:app",
         {"app_hide", "app_show", "app_shell_version", "bundle_type", "default_window_icon",
          "fetch_data_store_identifiers", "identifier", "name", "register_listener", "remove_data_store",
          "remove_listener", "set_app_theme", "set_dock_visibility", "supports_multiple_windows", "version"},
         {"version", "name", "app_shell_version", "identifier", "bundle_type", "register_listener", "remove_listener",
          "supports_multiple_windows"},
         {}},
        {"core:event", {"emit", "emit_to", "listen", "unlisten"}, {"listen", "unlisten", "emit", "emit_to"}, {}},
        {"core:image",
         {"from_bytes", "from_path", "new", "rgba", "size"},
         {"new", "from_bytes", "from_path", "rgba", "size"},
         {}},
        {"core:menu",
         {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
          "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
          "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon", "set_text",
          "text"},
         {"new", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup", "create_default",
          "set_as_app_menu", "set_as_window_menu", "text", "set_text", "is_enabled", "set_enabled", "set_accelerator",
          "set_as_windows_menu_for_nsapp", "set_as_help_menu_for_nsapp", "is_checked", "set_checked", "set_icon"},
         {}},
        {"core:path",
         {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"},
         {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename", "is_absolute"},
         {}},
        {"core:resources", {"close"}, {"close"}, {}},
        {"core:tray",
         {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
          "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"},
         {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title", "set_visible",
          "set_temp_dir_path", "set_icon_as_template", "set_icon_with_as_template", "set_show_menu_on_left_click"},
         {}},
        {"core:webview",
         {"clear_all_browsing_data", "create_webview", "create_webview_window", "get_all_webviews",
          "internal_toggle_devtools", "print", "reparent", "set_webview_auto_resize", "set_webview_background_color",
          "set_webview_focus", "set_webview_position", "set_webview_size", "set_webview_zoom", "webview_close",
          "webview_hide", "webview_position", "webview_show", "webview_size"},
         {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"},
         {}},
        {"core:window",
         {"activity_name", "available_monitors", "center", "close", "create", "current_monitor", "cursor_position",
          "destroy", "get_all_windows", "hide", "inner_position", "inner_size", "internal_toggle_maximize",
          "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen",
          "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable", "is_visible", "maximize",
          "minimize", "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
          "request_user_attention", "scale_factor", "scene_identifier", "set_always_on_bottom", "set_always_on_top",
          "set_background_color", "set_badge_count", "set_badge_label", "set_closable", "set_content_protected",
          "set_cursor_grab", "set_cursor_icon", "set_cursor_position", "set_cursor_visible", "set_decorations",
          "set_effects", "set_enabled", "set_focus", "set_focusable", "set_fullscreen", "set_icon",
          "set_ignore_cursor_events", "set_max_size", "set_maximizable", "set_min_size", "set_minimizable",
          "set_overlay_icon", "set_position", "set_progress_bar", "set_resizable", "set_shadow",
          "set_simple_fullscreen", "set_size", "set_size_constraints", "set_skip_taskbar", "set_theme", "set_title",
          "set_title_bar_style", "set_visible_on_all_workspaces", "show", "start_dragging", "start_resize_dragging",
          "theme", "title", "toggle_maximize", "unmaximize", "unminimize"},
         {"get_all_windows", "scale_factor", "inner_position", "outer_position", "inner_size", "outer_size",
          "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated", "is_resizable",
          "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled", "title", "current_monitor",
          "primary_monitor", "monitor_from_point", "available_monitors", "cursor_position", "theme",
          "is_always_on_top", "activity_name", "scene_identifier", "internal_toggle_maximize"},
         {}},
        // The question and confirmation dialogs are message dialogs.
        {"dialog", {"message", "open", "save"}, {"message", "save", "open"}, {{"ask", "message"}, {"confirm", "message"}}},
        {"process", {"exit", "restart"}, {"exit", "restart"}, {}},
        {"shell", {"execute", "kill", "open", "spawn", "stdin_write"}, {"open"}, {}},
        {"updater",
         {"check", "download", "download_and_install", "install"},
         {"check", "download", "install", "download_and_install"},
         {}},
    };
}

// "set_webview_zoom" -> "set-webview-zoom".
std::string permission_name(std::string_view command) {
    // Only the permission's identifier takes hyphens; the command lists inside the permission keep
    // the underscores of the command itself.
    std::string name(command);
    for (char& c : name)
        if (c == '_') c = '-';
    return name;
}

// The members are either names within the same manifest, such as "allow-listen", or names with a
// key in front, such as "core:path:default".
webshell::PermissionSet default_set(std::vector<std::string> members) {
    return {"default", "", std::move(members)};
}

// Adds both directions for one command. For "app_hide" the name is "app-hide", which gives
// "allow-app-hide" and "deny-app-hide", each listing "app_hide". The name is passed separately so
// that an alias can carry another command.
void add_pair(webshell::Manifest& manifest, const std::string& name, std::string_view command) {
    webshell::Permission allow, deny;
    allow.identifier = "allow-" + name;
    allow.allowed_commands = {std::string(command)};
    deny.identifier = "deny-" + name;
    deny.denied_commands = {std::string(command)};
    // The identifier is both the key of the entry and a field of the permission, so the two must
    // agree.
    manifest.permissions.emplace(allow.identifier, std::move(allow));
    manifest.permissions.emplace(deny.identifier, std::move(deny));
}

webshell::Manifest manifest_of(const PluginCommands& plugin) {
    webshell::Manifest manifest;
    for (auto command : plugin.commands) add_pair(manifest, permission_name(command), command);
    // The alias "ask" gives "allow-ask", which lists the command "message"; granting it therefore
    // opens the same command as "allow-message".
    for (const auto& alias : plugin.aliases) add_pair(manifest, std::string(alias.name), alias.command);
    std::vector<std::string> members;
    // Only the allow half enters the default set, in the order of default_commands.
    for (auto command : plugin.default_commands) members.push_back("allow-" + permission_name(command));
    manifest.default_set = default_set(std::move(members));
    return manifest;
}

// The two window sets and what each is granted, the general set first.
std::vector<webshell::Capability> capabilities() {
    // What a preview window needs of its own: the default sets and its window controls.
    const std::vector<std::string> preview = {
        "core:default",
        "core:window:allow-close",
        "core:window:allow-minimize",
        "core:window:allow-set-focus",
        "core:window:allow-start-dragging",
        "core:window:allow-toggle-maximize",
    };
    // A copy, since the shorter list is needed unchanged for the second capability.
    std::vector<std::string> general = preview;
    // "shell:default" is not used here; the three shell commands are named one by one, which
    // leaves "spawn" and "stdin_write" without a grant. The dialog default holds "allow-message",
    // the command behind the "ask" and "confirm" aliases.
    general.insert(general.end(), {"core:window:allow-is-maximized", "core:webview:allow-create-webview-window",
                                   "core:webview:allow-set-webview-zoom", "dialog:default", "process:default",
                                   "updater:default", "shell:allow-execute", "shell:allow-kill", "shell:allow-open"});
    // Each entry pairs window label patterns with permissions. Preview windows match both entries,
    // and the second list is contained in the first, so a permission taken from the general list
    // alone is withdrawn from them only if the preview list lacks it too.
    return {
        {{"ig-preview-*", "main", "splash"}, std::move(general)},
        {{"ig-preview-*"}, preview},
    };
}

}  // namespace

webshell::Manifests build_permission_manifests() {
    webshell::Manifests manifests;
    // "core" defines nothing itself; its default set is those of the other core keys.
    webshell::Manifest core;
    // Must name each "core:" key of plugin_commands(), or "core:default" will not include that
    // key's defaults. A grant of "core:default" leads through "core:window:default" to permissions
    // such as "allow-title".
    core.default_set = default_set({"core:path:default", "core:event:default", "core:window:default",
                                    "core:webview:default", "core:app:default", "core:image:default",
                                    "core:resources:default", "core:menu:default", "core:tray:default"});
    manifests.emplace("core", std::move(core));
    // The table is a temporary that lives until the loop ends. The manifests copy the names into
    // strings and keep no view of it.
    for (const auto& plugin : plugin_commands()) manifests.emplace(std::string(plugin.key), manifest_of(plugin));
    return manifests;
}

// The manifests must hold the keys and permissions that capabilities() names, as those from
// build_permission_manifests do.
webshell::Result<webshell::GrantTable> build_grant_table(const webshell::Manifests& manifests) {
    return webshell::resolve_grants(manifests, capabilities());
}

}  // namespace korvel
