#pragma once
// Self-update from signed releases: ask release documents whether a newer
// version exists, download its package to disk, check the package's minisign
// signature against the configured public key and install its files over the
// running version's, leaving every other file of the folder alone.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "webshell/app.h"
#include "webshell/result.h"
#include "webshell/semver.h"
#include "webshell/url.h"

namespace webshell::updater {

// A point in time with the offset it was written with (RFC 3339 keeps it).
struct Timestamp {
    std::int64_t year = 0;
    unsigned month = 1;
    unsigned day = 1;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    std::uint32_t nanosecond = 0;
    std::int32_t offset_seconds = 0;  // east of UTC

    static Result<Timestamp> parse_rfc3339(std::string_view text);
};

// The updater's section of the configuration.
struct Settings {
    std::vector<Url> endpoints;  // release documents, asked in this order
    std::string pubkey;          // base64 of a minisign public key file

    // Reads `endpoints` and `pubkey`; other keys are skipped.
    static Result<Settings> from_json(const nlohmann::ordered_json& json);
};

// How requests are made, how long a package may be, which key packages must
// be signed with and where they are installed. Shared by an updater and the
// releases it finds.
struct Options {
    static constexpr std::uint64_t kDefaultMaxPackageBytes = std::uint64_t{1} << 30;

    std::optional<std::chrono::milliseconds> timeout;
    std::optional<std::filesystem::path> trusted_ca_file;  // instead of the system's store
    std::uint64_t max_package_bytes = kDefaultMaxPackageBytes;
    std::filesystem::path install_dir;
    std::string pubkey;
};

// What a release document offers this platform.
struct Release {
    nlohmann::json document;  // as received
    std::string version;
    std::optional<std::string> date;  // RFC 3339, as the document wrote it
    std::optional<Timestamp> published;
    std::optional<std::string> notes;
    std::string package_url;
    std::string signature;  // base64 of a minisign signature file
};

// Download progress: `started` once the server has answered (with the
// package's length when it announced one), `chunk` per piece received, and
// `finished` when the whole package is in and its signature holds.
struct Progress {
    std::function<void(std::optional<std::uint64_t> content_length)> started;
    std::function<void(std::size_t chunk_length)> chunk;
    std::function<void()> finished;
};

class PackageFile;

// A newer release found by a check. Download stores the package on disk and
// verifies its signature; install puts the files of a verified package in
// place of the running version's and leaves every other file alone.
class Update {
public:
    Update(std::string current_version, Release release, std::shared_ptr<const Options> options);
    ~Update();

    const std::string& current_version() const { return current_version_; }
    const Release& release() const { return release_; }

    Result<void> download(const Progress& progress);
    Result<void> install();
    Result<void> download_and_install(const Progress& progress);

private:
    Result<void> download_locked(const Progress& progress);
    Result<void> install_locked();

    std::string current_version_;
    Release release_;
    std::shared_ptr<const Options> options_;

    std::mutex mutex_;  // one download or install of this release at a time
    std::unique_ptr<PackageFile> package_;
};

class Updater {
public:
    Updater(std::vector<Url> endpoints, SemVer current_version, std::shared_ptr<const Options> options);

    // Asks the endpoints in order until one yields a release document. Null
    // when that release is not newer than the running version or an endpoint
    // answers 204; a failure when no endpoint yields a document.
    Result<std::shared_ptr<Update>> check() const;

private:
    std::vector<Url> endpoints_;
    SemVer current_version_;
    std::shared_ptr<const Options> options_;
};

class Builder {
public:
    Builder(Settings settings, SemVer current_version);

    Builder& timeout(std::chrono::milliseconds timeout);
    // Refuses an address whose scheme is not "https"; the list is then unchanged.
    Result<void> endpoints(std::vector<Url> endpoints);
    // Trust the certificates in this file instead of the system's (test servers).
    Builder& trusted_ca_file(std::filesystem::path file);
    // The folder an update installs into; the running executable's folder by default.
    Builder& install_dir(std::filesystem::path dir);
    // A package longer than this is refused while it downloads.
    Builder& max_package_bytes(std::uint64_t bytes);

    Result<Updater> build() const;

private:
    Settings settings_;
    SemVer current_version_;
    Options options_;
};

// What the shell's configuration does not say: test builds and tests set these.
struct PluginOptions {
    std::optional<nlohmann::ordered_json> settings;  // instead of the configured section
    std::optional<std::filesystem::path> trusted_ca_file;
    std::optional<std::filesystem::path> install_dir;
};

// A builder preset from the registered updater plugin: its settings and
// options, with the package version as the running version.
Result<Builder> builder(const AppHandle& app);

// The name this platform's packages go by in a release document's `platforms`.
std::string_view target();

}  // namespace webshell::updater

namespace webshell::plugins {

std::unique_ptr<Plugin> updater(updater::PluginOptions options);

}  // namespace webshell::plugins
