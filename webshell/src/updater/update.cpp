/*
 * Takes one release from download to installation. A package reaches `package_` only once its
 * signature has been verified, and installing requires one there. The public methods lock `mutex_`
 * and leave the work to the `_locked` ones, which expect it to be held already.
 */
#include "updater/http.h"
#include "updater/minisign.h"
#include "updater/package_file.h"
#include "updater/package_install.h"
#include "webshell/updater.h"

namespace webshell::updater {

Update::Update(std::string current_version, Release release, std::shared_ptr<const Options> options)
    : current_version_(std::move(current_version)), release_(std::move(release)), options_(std::move(options)) {}

Update::~Update() = default;

Result<void> Update::download(const Progress& progress) {
    std::lock_guard lock(mutex_);
    return download_locked(progress);
}

Result<void> Update::install() {
    std::lock_guard lock(mutex_);
    return install_locked();
}

Result<void> Update::download_and_install(const Progress& progress) {
    // One lock spans both steps, so no other call can replace the package in between.
    std::lock_guard lock(mutex_);
    if (auto ok = download_locked(progress); !ok) return ok;
    return install_locked();
}

Result<void> Update::download_locked(const Progress& progress) {
    // Parsed first, so that an unusable key fails before anything is fetched.
    auto key = parse_public_key(options_->pubkey);
    if (!key) return error(key.error());
    // Dropped before fetching, so a failed download leaves no earlier package to install.
    package_.reset();
    auto package = fetch_package(release_.package_url, *options_, progress);
    if (!package) return error(package.error());
    auto bytes = [&](const auto& piece) { return package->read(piece); };
    if (auto ok = verify_signature(bytes, release_.signature, key.value()); !ok) return ok;
    package_ = std::make_unique<PackageFile>(std::move(package).value());
    if (progress.finished) progress.finished();
    return {};
}

Result<void> Update::install_locked() {
    if (!package_) return error("the update " + release_.version + " has not been downloaded");
    auto installed = install_package(*package_, options_->install_dir);
    // A failed installation keeps the package, so install() can be called again without another
    // download.
    if (installed) package_.reset();
    return installed;
}

}  // namespace webshell::updater
