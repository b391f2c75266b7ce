/*
 * Flattens capabilities into a table from command key to grant entries. Each permission reference
 * is split into plugin key and identifier, sets are followed recursively down to single
 * permissions, and the commands found are gathered per capability. Those commands then receive
 * entries carrying that capability's window patterns. The first unknown name, scoped permission or
 * malformed pattern met ends the work with an error, and no partial table is returned.
 */
#include <set>

#include "webshell/acl.h"

namespace webshell {
namespace {

// What one capability's permissions add up to.
struct Granted {
    std::set<std::string> allowed;  // command keys
    std::set<std::string> denied;
    // Full names of the sets already opened for this capability, which ends the recursion when
    // sets contain each other.
    std::set<std::string> expanded_sets;
};

// "plugin:<name>|<command>", the name being the key without its "core:" prefix.
std::string command_key(std::string_view plugin_key, std::string_view command) {
    // "core:window" with "show" gives "plugin:window|show"; a key without the prefix is kept
    // whole.
    constexpr std::string_view kCorePrefix = "core:";
    if (plugin_key.starts_with(kCorePrefix)) plugin_key.remove_prefix(kCorePrefix.size());
    return "plugin:" + std::string(plugin_key) + "|" + std::string(command);
}

// Declared ahead because grant and grant_reference call each other.
Result<void> grant_reference(const Manifests& manifests, std::string_view reference, Granted& out);

Result<void> grant(const Manifests& manifests, std::string_view key, std::string_view identifier, Granted& out) {
    const std::string name = std::string(key) + ":" + std::string(identifier);
    auto manifest = manifests.find(std::string(key));
    if (manifest == manifests.end()) return error("Permission \"" + name + "\" names an unknown plugin key");

    const PermissionSet* set = nullptr;
    // "default" always means the manifest's default set, and a named set hides a permission with
    // the same identifier.
    if (identifier == "default") {
        set = &manifest->second.default_set;
    } else if (auto found = manifest->second.sets.find(std::string(identifier)); found != manifest->second.sets.end()) {
        set = &found->second;
    }
    if (set) {
        // A repeated set counts as success, since its commands are already collected or being
        // collected further up the call chain.
        if (!out.expanded_sets.insert(name).second) return {};
        for (const auto& member : set->permissions) {
            // A member without ":" belongs to the same manifest as its set; one with ":" may lead
            // to another manifest.
            auto granted = member.find(':') == std::string::npos ? grant(manifests, key, member, out)
                                                                 : grant_reference(manifests, member, out);
            if (!granted) return granted;
        }
        return {};
    }

    auto permission = manifest->second.permissions.find(std::string(identifier));
    if (permission == manifest->second.permissions.end()) return error("Unknown permission \"" + name + "\"");
    const Permission& p = permission->second;
    // A grant carries no scope of its own, so granting a scoped permission
    // would open more than the permission says.
    if (p.allowed_scopes || p.denied_scopes)
        return error("Permission \"" + name + "\" has scopes, which a grant cannot carry");
    // Allowed and denied commands are kept apart and a denial removes nothing here; which one wins
    // is settled when a call is checked.
    for (const auto& command : p.allowed_commands) out.allowed.insert(command_key(key, command));
    for (const auto& command : p.denied_commands) out.denied.insert(command_key(key, command));
    return {};
}

// Splits "<key>:<identifier>" at its last ":"; keys contain ":" themselves.
Result<void> grant_reference(const Manifests& manifests, std::string_view reference, Granted& out) {
    // "core:window:allow-show" becomes key "core:window" and identifier "allow-show"; splitting at
    // the first ":" would look for a plugin key "core".
    auto colon = reference.rfind(':');
    if (colon == std::string_view::npos)
        return error("Permission \"" + std::string(reference) + "\" names no plugin key");
    return grant(manifests, reference.substr(0, colon), reference.substr(colon + 1), out);
}

// The patterns are compiled anew for each key, as every entry owns its own. Entries are appended,
// so several capabilities granting one command add up.
Result<void> add_entries(GrantMap& map, const std::set<std::string>& keys, const Capability& capability) {
    for (const auto& key : keys) {
        auto entry = GrantEntry::local(capability.windows);
        if (!entry) return error(entry.error());
        map[key].push_back(std::move(entry).value());
    }
    return {};
}

}  // namespace

Result<GrantTable> resolve_grants(const Manifests& manifests, const std::vector<Capability>& capabilities) {
    GrantTable table;
    for (const auto& capability : capabilities) {
        // Starts empty for each capability, so that its commands are tied to its own windows and a
        // set opened by an earlier capability is expanded again.
        Granted granted;
        for (const auto& reference : capability.permissions) {
            auto done = grant_reference(manifests, reference, granted);
            if (!done) return error(done.error());
        }
        if (auto done = add_entries(table.allowed, granted.allowed, capability); !done) return error(done.error());
        if (auto done = add_entries(table.denied, granted.denied, capability); !done) return error(done.error());
    }
    return table;
}

}  // namespace webshell
