#pragma once
// A folder of the updater's own inside the installation folder, for the
// unpacked package and then the files it replaced. Removing it first makes
// every folder in it writable, so that read-only folders from a package or a
// previous release go too.
#include <filesystem>

#include "webshell/result.h"

namespace webshell::updater {

class ScratchFolder {
public:
    static Result<ScratchFolder> create(const std::filesystem::path& inside);

    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Removes the folder if remove() was not called.
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }
    Result<void> remove();

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace webshell::updater
