#pragma once
#include <nlohmann/json.hpp>

namespace korvel {

// The updater's settings: the two release documents it asks, in order, and the
// minisign public key (base64 of the key file) that release packages are signed with.
nlohmann::ordered_json update_configuration();

}  // namespace korvel
