#pragma once
// Unpacking an update package, a tar.gz, into a folder of the updater's own.
// Only files, folders and symbolic links are unpacked, every one of them inside
// the folder, with plain modes: at most the owner's bits and read and execute
// for others.
#include <filesystem>

#include "updater/package_file.h"

namespace webshell::updater {

Result<void> unpack(const PackageFile& package, const std::filesystem::path& root);

// Every symbolic link below `root` must resolve inside it, also through other links.
Result<void> check_links(const std::filesystem::path& root);

}  // namespace webshell::updater
