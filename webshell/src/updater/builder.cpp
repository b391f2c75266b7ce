/*
 * Gathers update settings and turns them into an Updater. Most setters return the builder for
 * chaining, while endpoints returns a Result because it can refuse its input. build does the final
 * checks and works on a copy of the options, so one builder can be built from repeatedly.
 */
#include "updater/minisign.h"
#include "webshell/platform.h"
#include "webshell/updater.h"

namespace webshell::updater {
namespace {

Result<void> require_https(const std::vector<Url>& endpoints) {
    for (const auto& endpoint : endpoints)
        if (endpoint.scheme != "https") return error("the update endpoint " + endpoint.text + " does not use https");
    return {};
}


}  // namespace

Builder::Builder(Settings settings, SemVer current_version)
    : settings_(std::move(settings)), current_version_(std::move(current_version)) {
    // Reads the member, because the parameter has already been moved from.
    options_.pubkey = settings_.pubkey;
}

Builder& Builder::timeout(std::chrono::milliseconds timeout) {
    options_.timeout = timeout;
    return *this;
}

Result<void> Builder::endpoints(std::vector<Url> endpoints) {
    // Checked before assigning, so a refused list leaves the previous endpoints in place. An empty
    // list passes here and fails in build.
    if (auto ok = require_https(endpoints); !ok) return ok;
    settings_.endpoints = std::move(endpoints);
    return {};
}

Builder& Builder::trusted_ca_file(std::filesystem::path file) {
    options_.trusted_ca_file = std::move(file);
    return *this;
}

Builder& Builder::install_dir(std::filesystem::path dir) {
    options_.install_dir = std::move(dir);
    return *this;
}

Builder& Builder::max_package_bytes(std::uint64_t bytes) {
    options_.max_package_bytes = bytes;
    return *this;
}

Result<Updater> Builder::build() const {
    if (settings_.endpoints.empty()) return error("no update endpoints are configured");
    // Endpoints from the constructor's Settings have not gone through the setter's check.
    if (auto ok = require_https(settings_.endpoints); !ok) return error(ok.error());
    // Parsed only to report a bad key early; the options keep the text.
    if (auto key = parse_public_key(options_.pubkey); !key) return error(key.error());
    auto options = std::make_shared<Options>(options_);
    if (options->install_dir.empty()) options->install_dir = platform::executable_path().parent_path();
    if (options->install_dir.empty()) return error("the installation folder cannot be found");
    return Updater(settings_.endpoints, current_version_, std::move(options));
}

}  // namespace webshell::updater
