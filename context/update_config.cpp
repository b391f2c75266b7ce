/*
 * Builds the updater's settings as JSON from the build's addresses and key.
 */
#include "update_config.h"

#include "build_settings.h"

namespace korvel {

nlohmann::ordered_json update_configuration() {
    // An ordered object keeps its keys in insertion order.
    nlohmann::ordered_json config = nlohmann::ordered_json::object();
    config["active"] = true;
    config["dialog"] = false;
    config["endpoints"] = nlohmann::ordered_json::array({kUpdateEndpointPrimary, kUpdateEndpointSecondary});
    config["pubkey"] = kUpdatePublicKey;
    return config;
}

}  // namespace korvel
