/*
 * Streams a tar.gz through libarchive onto the disk, rewriting each entry before it is written so
 * that its path starts at the given folder and its mode is reduced. Names, hard links and file
 * types are judged entry by entry, while symbolic links are only screened for absolute targets.
 * Where those links lead is settled by `check_links`, which must run after `unpack`, when the
 * whole tree exists. A failure leaves the partly filled folder behind for the caller to remove.
 */
#include "updater/package_unpack.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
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

// Expects the result of lexically_relative, which is empty when no relative path exists. Only a
// whole first component of ".." counts, so a file called "..data" is inside.
bool is_outside(const fs::path& relative) {
    return relative.empty() || relative.is_absolute() || *relative.begin() == "..";
}

// The entry's place below the new folder; nothing for the folder itself.
Result<std::optional<fs::path>> entry_path(const char* name) {
    if (!name || !*name) return error("the update package has an entry without a name");
    fs::path path(name);
    if (path.is_absolute()) return error("the update package entry " + path.string() + " has an absolute path");
    // Looked for before normalising, which would hide it: "a/../b" becomes "b" but is refused all
    // the same.
    for (const auto& part : path)
        if (part == "..") return error("the update package entry " + path.string() + " leaves the installation folder");
    // "./bin/app" becomes "bin/app", while "./" becomes ".", the folder itself, which already
    // exists.
    fs::path normal = path.lexically_normal();
    if (normal.empty() || normal == ".") return std::optional<fs::path>();
    return std::optional<fs::path>(normal);
}

// A hard link may only name an unpacked file reached without symbolic links.
Result<void> check_hardlink(const fs::path& root, const fs::path& target) {
    fs::path reached = root;
    // For "lib/core.so" both root/lib and root/lib/core.so are examined, so the last component may
    // not be a symbolic link either.
    for (const auto& part : target) {
        reached /= part;
        if (fs::is_symlink(fs::symlink_status(reached)))
            return error("the update package links to " + target.string() + " through a symbolic link");
    }
    return {};
}

// The owner's bits and read and execute for others: never setuid, setgid,
// sticky or writable by others.
constexpr mode_t kPlainModeBits = 0755;

// Changes `entry` itself, which is what the writer then receives. `skip` is meaningful only when
// the result is not an error.
Result<void> place_entry(archive_entry* entry, const fs::path& root, bool& skip) {
    auto path = entry_path(archive_entry_pathname(entry));
    if (!path) return error(path.error());
    skip = !*path;
    if (skip) return {};
    archive_entry_set_pathname(entry, (root / **path).c_str());
    // A hard link shares the mode and contents of a file already unpacked, so it returns before
    // the mode and type are handled. Its target is named from the archive's top and needs the same
    // move below `root` as the path.
    if (const char* link = archive_entry_hardlink(entry)) {
        auto target = entry_path(link);
        if (!target) return error(target.error());
        if (!*target) return error("the update package entry " + (*path)->string() + " is a hard link to a folder");
        if (auto ok = check_hardlink(root, **target); !ok) return ok;
        archive_entry_set_hardlink(entry, (root / **target).c_str());
        return {};
    }
    // 04755 becomes 0755 and 0666 becomes 0644.
    archive_entry_set_perm(entry, archive_entry_perm(entry) & kPlainModeBits);
    switch (archive_entry_filetype(entry)) {
        case AE_IFREG:
        case AE_IFDIR:
            return {};
        case AE_IFLNK:
            // A relative target passes for now, even with "..", because the links and folders it
            // runs through may not be unpacked yet.
            if (const char* target = archive_entry_symlink(entry); !target || fs::path(target).is_absolute())
                return error("the update package entry " + (*path)->string() + " links to an absolute path");
            return {};
        default:
            return error("the update package entry " + (*path)->string() +
                         " is neither a file, a folder nor a symbolic link");
    }
}

// Each block goes to its own offset, so gaps in a sparse file are kept. Warnings are negative
// codes above the failures, hence the comparison with ARCHIVE_WARN rather than ARCHIVE_OK.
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

}  // namespace

Result<void> unpack(const PackageFile& package, const fs::path& root) {
    std::unique_ptr<archive, ReadDeleter> in(archive_read_new());
    std::unique_ptr<archive, WriteDeleter> out(archive_write_disk_new());
    if (!in || !out) return error("out of memory");
    archive_read_support_filter_gzip(in.get());
    archive_read_support_format_tar(in.get());
    // PERM applies the reduced modes without the umask. The flag that refuses absolute paths
    // cannot be added when `root` is absolute, since the entry names carry it by now.
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                  ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    auto not_an_archive = [&] {
        return error(std::string("the update package is not a valid tar.gz archive: ") +
                     archive_error_string(in.get()));
    };
    auto fd = package.rewound();
    // The package keeps the descriptor and must outlive the reading; nothing else may move its
    // position meanwhile.
    if (!fd) return error(fd.error());
    if (archive_read_open_fd(in.get(), fd.value(), 1 << 16) != ARCHIVE_OK) return not_an_archive();
    for (;;) {
        archive_entry* entry = nullptr;
        int rc = archive_read_next_header(in.get(), &entry);
        if (rc == ARCHIVE_EOF) break;
        if (rc < ARCHIVE_WARN) return not_an_archive();
        bool skip = false;
        if (auto placed = place_entry(entry, root, skip); !placed) return placed;
        // The next header read passes over any data the skipped entry has.
        if (skip) continue;
        if (archive_write_header(out.get(), entry) < ARCHIVE_WARN)
            return error(std::string("could not unpack the update: ") + archive_error_string(out.get()));
        if (auto copied = copy_data(in.get(), out.get()); !copied) return copied;
        if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN)
            return error(std::string("could not unpack the update: ") + archive_error_string(out.get()));
    }
    // Closing applies the folder modes and times that libarchive held back while files were still
    // being added, so it can fail too and is checked rather than left to the deleter.
    if (archive_write_close(out.get()) < ARCHIVE_WARN)
        return error(std::string("could not unpack the update: ") + archive_error_string(out.get()));
    return {};
}

Result<void> check_links(const fs::path& root) {
    std::error_code ec;
    // The resolved targets are free of symbolic links, so the folder they are compared with must
    // be as well.
    fs::path base = fs::canonical(root, ec);
    if (ec) return error("could not read " + root.string() + ": " + ec.message());
    // Links to folders are listed but not entered, so the walk stays within the tree.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_symlink()) continue;
        // Resolved from the link's own folder, so that a dangling link is followed too.
        fs::path target = fs::read_symlink(it->path(), ec);
        fs::path resolved = ec ? fs::path() : fs::weakly_canonical(it->path().parent_path() / target, ec);
        auto name = it->path().lexically_relative(root).string();
        if (ec) return error("the update package link " + name + " cannot be resolved: " + ec.message());
        // From bin/app, "../lib/app" resolves to lib/app below the base and passes; "../../x"
        // gives "../x" and is refused.
        if (resolved != base && is_outside(resolved.lexically_relative(base)))
            return error("the update package link " + name + " points outside the installation folder");
    }
    // A failed step also ends the loop, so the error is looked at here to keep a partial walk from
    // passing as a complete one.
    if (ec) return error("could not read " + root.string() + ": " + ec.message());
    return {};
}

}  // namespace webshell::updater
