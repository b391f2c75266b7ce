/*
 * Keeps a download in a file that has no name, so closing the descriptor is all the cleanup it
 * needs. Each object owns one descriptor and a count of the bytes stored; appending writes at that
 * count and reading runs up to it. Both use explicit offsets, so the descriptor's own position
 * matters only to whoever takes it from `rewound`.
 */
#include "updater/package_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace webshell::updater {
namespace {

std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// An unnamed file where the file system offers one, else a named one that is
// unlinked at once.
int open_unnamed(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These errors mean that unnamed files are not supported here, and lead to the named fallback;
    // any other, such as a missing permission, is final.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string pattern = (folder / ".update-download-XXXXXX").string();
    // Fills in the X's of `pattern` in place, which gives the unlink below the real name.
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(pattern.c_str());
    return fd;
}

}  // namespace

Result<PackageFile> PackageFile::create(const std::filesystem::path& folder) {
    int fd = open_unnamed(folder);
    if (fd < 0) return error(failure(("could not store the update download in " + folder.string()).c_str()));
    return PackageFile(fd);
}

// The source is left with -1 and 0, so its destructor closes nothing and the descriptor has one
// owner.
PackageFile::PackageFile(PackageFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

PackageFile& PackageFile::operator=(PackageFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PackageFile::~PackageFile() {
    if (fd_ >= 0) ::close(fd_);
}

Result<void> PackageFile::append(std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        // A write may take only part: of 100 bytes with 60 taken, the next round writes the other
        // 40 at offset 60.
        ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(size_));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return error(failure("could not store the update download"));
        size_ += static_cast<std::uint64_t>(written);
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

// The span given to `piece` is valid only during the call, since the buffer is reused. With full
// reads, 150,000 bytes arrive as 65,536, 65,536 and 18,928.
Result<void> PackageFile::read(const std::function<void(std::span<const unsigned char>)>& piece) const {
    std::vector<unsigned char> buffer(1 << 16);
    for (std::uint64_t offset = 0; offset < size_;) {
        ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return error(failure("could not read the update download"));
        // Without this, a file cut short would keep the loop running forever at the same offset.
        if (got == 0) return error("the update download is shorter than when it was stored");
        piece(std::span<const unsigned char>(buffer.data(), static_cast<std::size_t>(got)));
        offset += static_cast<std::uint64_t>(got);
    }
    return {};
}

// The descriptor stays owned by this object: the caller must not close it or use it after the
// object is gone.
Result<int> PackageFile::rewound() const {
    if (::lseek(fd_, 0, SEEK_SET) != 0) return error(failure("could not read the update download"));
    return fd_;
}

}  // namespace webshell::updater
