#pragma once
// Everything the application is built from: configuration, package
// information, icons, permissions, assets and the scripts given to every page.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "webshell/assets.h"
#include "webshell/semver.h"
#include "webshell/url.h"
#include "webshell/window.h"

namespace webshell {

struct Config {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::vector<WindowConfig> windows;
    Url dev_url;
    std::string frontend_dist;
    std::vector<std::string> bundle_icons;
    std::vector<std::string> external_bin;
    // Plugin name -> its settings.
    std::map<std::string, nlohmann::ordered_json> plugins;
};

struct PackageInfo {
    std::string name;
    SemVer version;
    std::string authors;
    std::string description;
    std::string crate_name;
};

// Raw 8-bit RGBA pixels, rows top to bottom, referenced in place.
struct Icon {
    std::span<const std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Decides which commands a page may call; filled by the permission tables.
class Authority;

struct Context {
    Config config;
    PackageInfo package;
    std::optional<std::vector<std::uint8_t>> app_icon;
    Icon default_window_icon;
    std::shared_ptr<const Authority> authority;
    std::unique_ptr<AssetProvider> assets;
    std::span<const std::string_view> api_scripts;
};

}  // namespace webshell
