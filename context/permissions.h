#pragma once
// The permissions the platform and its plugins define, and the grants that
// open platform commands to the application's windows.
#include "webshell/acl.h"
#include "webshell/result.h"

namespace korvel {

// One manifest per plugin key: an "allow-" and a "deny-" permission for each
// command, and the key's default set.
webshell::Manifests build_permission_manifests();

// The commands open to "main", "splash" and the "ig-preview-*" windows,
// resolved against `manifests`. Fails only when a window pattern does not compile.
webshell::Result<webshell::GrantTable> build_grant_table(const webshell::Manifests& manifests);

}  // namespace korvel
