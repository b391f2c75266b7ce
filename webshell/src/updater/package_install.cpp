#include "updater/package_install.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace webshell::updater {
namespace {

namespace fs = std::filesystem;

struct ReadDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};

// A folder that is removed, with whatever it holds, when this goes away.
class ScratchFolder {
public:
    explicit ScratchFolder(fs::path path) : path_(std::move(path)) {}
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
        if (ec) std::fprintf(stderr, "updater: could not remove %s: %s\n", path_.c_str(), ec.message().c_str());
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

Result<std::unique_ptr<ScratchFolder>> make_sibling(const fs::path& install_dir) {
    std::string pattern = (install_dir.parent_path() / (install_dir.filename().string() + ".update-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return error("could not create a folder beside " + install_dir.string() + ": " + std::strerror(errno));
    return std::make_unique<ScratchFolder>(pattern);
}

bool is_outside(const fs::path& relative) {
    return relative.empty() || relative.is_absolute() || *relative.begin() == "..";
}

// The entry's place below the new folder; nothing for the folder itself.
Result<std::optional<fs::path>> entry_path(const char* name) {
    if (!name || !*name) return error("the update package has an entry without a name");
    fs::path path(name);
    if (path.is_absolute()) return error("the update package entry " + path.string() + " has an absolute path");
    for (const auto& part : path)
        if (part == "..") return error("the update package entry " + path.string() + " leaves the installation folder");
    fs::path normal = path.lexically_normal();
    if (normal.empty() || normal == ".") return std::optional<fs::path>();
    return std::optional<fs::path>(normal);
}

// A hard link may only name an unpacked file reached without symbolic links.
Result<void> check_hardlink(const fs::path& root, const fs::path& target) {
    fs::path reached = root;
    for (const auto& part : target) {
        reached /= part;
        if (fs::is_symlink(fs::symlink_status(reached)))
            return error("the update package links to " + target.string() + " through a symbolic link");
    }
    return {};
}

Result<void> place_entry(archive_entry* entry, const fs::path& root, bool& skip) {
    auto path = entry_path(archive_entry_pathname(entry));
    if (!path) return error(path.error());
    skip = !*path;
    if (skip) return {};
    archive_entry_set_pathname(entry, (root / **path).c_str());
    if (const char* link = archive_entry_hardlink(entry)) {
        auto target = entry_path(link);
        if (!target) return error(target.error());
        if (!*target) return error("the update package entry " + (*path)->string() + " is a hard link to a folder");
        if (auto ok = check_hardlink(root, **target); !ok) return ok;
        archive_entry_set_hardlink(entry, (root / **target).c_str());
        return {};
    }
    switch (archive_entry_filetype(entry)) {
        case AE_IFREG:
        case AE_IFDIR:
            return {};
        case AE_IFLNK:
            if (const char* target = archive_entry_symlink(entry); !target || fs::path(target).is_absolute())
                return error("the update package entry " + (*path)->string() + " links to an absolute path");
            return {};
        default:
            return error("the update package entry " + (*path)->string() +
                         " is neither a file, a folder nor a symbolic link");
    }
}

Result<void> copy_data(archive* in, archive* out) {
    for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        int rc = archive_read_data_block(in, &block, &size, &offset);
        if (rc == ARCHIVE_EOF) return {};
        if (rc < ARCHIVE_WARN) return error(std::string("the update package is damaged: ") + archive_error_string(in));
        if (archive_write_data_block(out, block, size, offset) < ARCHIVE_WARN)
            return error(std::string("could not unpack the update: ") + archive_error_string(out));
    }
}

Result<void> unpack(std::span<const unsigned char> package, const fs::path& root) {
    std::unique_ptr<archive, ReadDeleter> in(archive_read_new());
    std::unique_ptr<archive, WriteDeleter> out(archive_write_disk_new());
    if (!in || !out) return error("out of memory");
    archive_read_support_filter_gzip(in.get());
    archive_read_support_format_tar(in.get());
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                  ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    auto not_an_archive = [&] {
        return error(std::string("the update package is not a valid tar.gz archive: ") +
                     archive_error_string(in.get()));
    };
    if (archive_read_open_memory(in.get(), package.data(), package.size()) != ARCHIVE_OK) return not_an_archive();
    for (;;) {
        archive_entry* entry = nullptr;
        int rc = archive_read_next_header(in.get(), &entry);
        if (rc == ARCHIVE_EOF) break;
        if (rc < ARCHIVE_WARN) return not_an_archive();
        bool skip = false;
        if (auto placed = place_entry(entry, root, skip); !placed) return placed;
        if (skip) continue;
        if (archive_write_header(out.get(), entry) < ARCHIVE_WARN)
            return error(std::string("could not unpack the update: ") + archive_error_string(out.get()));
        if (auto copied = copy_data(in.get(), out.get()); !copied) return copied;
        if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN)
            return error(std::string("could not unpack the update: ") + archive_error_string(out.get()));
    }
    if (archive_write_close(out.get()) < ARCHIVE_WARN)
        return error(std::string("could not unpack the update: ") + archive_error_string(out.get()));
    return {};
}

// Every symbolic link of the unpacked folder must resolve inside it, also
// through other links.
Result<void> check_links(const fs::path& root) {
    std::error_code ec;
    fs::path base = fs::canonical(root, ec);
    if (ec) return error("could not read " + root.string() + ": " + ec.message());
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_symlink()) continue;
        // Resolved from the link's own folder, so that a dangling link is followed too.
        fs::path target = fs::read_symlink(it->path(), ec);
        fs::path resolved = ec ? fs::path() : fs::weakly_canonical(it->path().parent_path() / target, ec);
        auto name = it->path().lexically_relative(root).string();
        if (ec) return error("the update package link " + name + " cannot be resolved: " + ec.message());
        if (resolved != base && is_outside(resolved.lexically_relative(base)))
            return error("the update package link " + name + " points outside the installation folder");
    }
    if (ec) return error("could not read " + root.string() + ": " + ec.message());
    return {};
}

Result<void> exchange(const fs::path& a, const fs::path& b) {
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0)
        return error("could not swap in the update at " + b.string() + ": " + std::strerror(errno));
    return {};
}

}  // namespace

Result<void> install_package(std::span<const unsigned char> package, const fs::path& install_dir) {
    static std::mutex one_install_at_a_time;
    std::lock_guard lock(one_install_at_a_time);

    std::error_code ec;
    fs::path dir = fs::canonical(install_dir, ec);
    if (ec || !fs::is_directory(dir, ec))
        return error("the installation folder " + install_dir.string() + " does not exist");
    auto staged = make_sibling(dir);
    if (!staged) return error(staged.error());
    const fs::path& root = staged.value()->path();
    if (auto ok = unpack(package, root); !ok) return ok;
    if (auto ok = check_links(root); !ok) return ok;
    fs::permissions(root, fs::status(dir).permissions(), ec);
    if (ec) return error("could not set the permissions of " + root.string() + ": " + ec.message());
    // After the swap the scratch folder holds the previous version, which goes with it.
    return exchange(root, dir);
}

}  // namespace webshell::updater
