#pragma once
// Installing an update on Linux: the package is a tar.gz of the installation
// folder. It is unpacked into a new folder beside the installation, checked,
// and swapped in with one atomic rename, so a failure at any point leaves the
// running version as it was.
#include <filesystem>
#include <span>

#include "webshell/result.h"

namespace webshell::updater {

Result<void> install_package(std::span<const unsigned char> package, const std::filesystem::path& install_dir);

}  // namespace webshell::updater
