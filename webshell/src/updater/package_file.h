#pragma once
// A downloaded package on disk: a file without a name in the installation
// folder, so that it takes no memory, lies on the file system the install
// writes to, and vanishes with the process whatever happens.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "webshell/result.h"

namespace webshell::updater {

class PackageFile {
public:
    static Result<PackageFile> create(const std::filesystem::path& folder);

    PackageFile(PackageFile&& other) noexcept;
    PackageFile& operator=(PackageFile&& other) noexcept;
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;
    ~PackageFile();

    Result<void> append(std::span<const unsigned char> bytes);
    std::uint64_t size() const { return size_; }

    // Hands the whole file to `piece`, from its start, a piece at a time.
    Result<void> read(const std::function<void(std::span<const unsigned char>)>& piece) const;
    // The file's descriptor, positioned at its start, for one reader at a time.
    Result<int> rewound() const;

private:
    explicit PackageFile(int fd) : fd_(fd) {}

    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace webshell::updater
