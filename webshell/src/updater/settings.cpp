/*
 * Turns a JSON object into Settings, stopping at the first entry of the wrong type or the first
 * address that Url::parse rejects, so a caller gets complete settings or an error.
 */
#include "webshell/updater.h"

namespace webshell::updater {

Result<Settings> Settings::from_json(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return error("the updater settings are not a JSON object");
    Settings settings;
    // A missing list is accepted and adds no endpoints.
    if (auto endpoints = json.find("endpoints"); endpoints != json.end()) {
        if (!endpoints->is_array()) return error("the updater setting `endpoints` is not a list");
        for (const auto& entry : *endpoints) {
            if (!entry.is_string()) return error("an updater endpoint is not a text");
            auto url = Url::parse(entry.get<std::string>());
            if (!url) return error(url.error());
            settings.endpoints.push_back(std::move(url).value());
        }
    }
    // Unlike the endpoints, the key is required; its content is not examined here.
    auto pubkey = json.find("pubkey");
    if (pubkey == json.end() || !pubkey->is_string())
        return error("the updater setting `pubkey` is missing or not a text");
    settings.pubkey = pubkey->get<std::string>();
    return settings;
}

}  // namespace webshell::updater
