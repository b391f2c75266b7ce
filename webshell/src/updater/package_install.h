#pragma once
// Installing an update on Linux. The package, a tar.gz of the files of a
// release, is unpacked into a folder of the updater's own inside the
// installation folder and checked. Then each file it ships takes the place of
// the installed one with one atomic rename on the same file system, and the
// file it replaces moves into the updater's folder, which goes at the end.
// Files the package does not ship stay as they are. When a step fails, every
// file already replaced is put back, so the previous version stays runnable.
#include <filesystem>
#include <functional>

#include "updater/package_file.h"

namespace webshell::updater {

// Called before each change to the installation folder; an error it answers
// stands for that change failing. Tests pass one to break an install off at
// every step; the updater passes none.
using BeforeChange = std::function<Result<void>()>;

Result<void> install_package(const PackageFile& package, const std::filesystem::path& install_dir,
                             const BeforeChange& before_change = {});

}  // namespace webshell::updater
