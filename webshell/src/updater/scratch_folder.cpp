/*
 * Creates a uniquely named folder, hands its ownership on by move, and deletes it with its
 * contents on remove() or, failing that, on destruction; an empty `path_` means there is nothing
 * left to delete.
 */
#include "updater/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace webshell::updater {
namespace {

namespace fs = std::filesystem;

// Gives the owner full access to `dir` and every folder below it.
void make_removable(const fs::path& dir, std::error_code& ec) {
    // Comes before the listing below, which needs read and search permission on `dir`.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    if (ec) return;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            make_removable(it->path(), ec);
            if (ec) return;
        }
}

}  // namespace

Result<ScratchFolder> ScratchFolder::create(const fs::path& inside) {
    std::string pattern = (inside / ".update-XXXXXX").string();
    // mkdtemp overwrites the six X's in `pattern` itself, so afterwards it holds the real path.
    if (!::mkdtemp(pattern.data()))
        return error("could not create a folder in " + inside.string() + ": " + std::strerror(errno));
    return ScratchFolder(fs::path(pattern));
}

// Emptying the source's path keeps its destructor from deleting the folder now owned here.
ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, fs::path())) {}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) (void)remove();
}

Result<void> ScratchFolder::remove() {
    if (path_.empty()) return {};
    std::error_code ec;
    make_removable(path_, ec);
    if (!ec) fs::remove_all(path_, ec);
    if (ec) return error("could not remove the updater's folder " + path_.string() + ": " + ec.message());
    // Reached only on success, so after a failure the destructor tries once more.
    path_.clear();
    return {};
}

}  // namespace webshell::updater
