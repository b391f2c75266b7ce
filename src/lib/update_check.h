#pragma once
// The routed update check: the updater's check against the primary release
// document and its mainland China mirror, in the order the caller prefers.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "webshell/app.h"
#include "webshell/updater.h"

namespace korvel {

// A newer release as the command answers it.
struct UpdateMetadata {
    std::uint32_t rid = 0;
    std::string current_version;
    std::string version;
    std::optional<std::string> date;  // in the form of format_update_date
    std::optional<std::string> body;
    nlohmann::json raw_json;
};

// "2025-06-01 8:30:00.0 +00:00:00": date, time with the shortest exact
// fraction, and the offset with seconds, joined by blanks.
std::string format_update_date(const webshell::updater::Timestamp& time);

// Null, or the six members in declared order; `rawJson` with every object's
// members in byte order of their keys.
nlohmann::ordered_json update_metadata_json(const std::optional<UpdateMetadata>& metadata);

// The mirror first when `prefer_cn`, else the primary.
std::array<std::string, 2> release_endpoint_order(bool prefer_cn, std::string primary, std::string mirror);

// One check against `endpoints` in order, with a 20-second limit per request.
// A found release is added to the resource table of `webview_label`. Blocks.
webshell::Result<std::optional<UpdateMetadata>> check_release_endpoints(const webshell::AppHandle& app,
                                                                        const std::string& webview_label,
                                                                        const std::array<std::string, 2>& endpoints);

// The command `check_update_routed`: answered from the worker pool.
void check_update_routed(const webshell::AppHandle& app, webshell::Invoke& call);

// The updater plugin this build registers. The test build's asks the test
// release server, trusts its certificate and accepts the test key.
std::unique_ptr<webshell::Plugin> updater_plugin();

}  // namespace korvel
