#include "updater/package_install.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "updater/package_unpack.h"
#include "updater/scratch_folder.h"

namespace webshell::updater {
namespace {

namespace fs = std::filesystem;

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

// One entry the package ships, by its place below both folders.
struct Shipped {
    fs::path relative;
    bool folder = false;
    mode_t mode = 0;  // a folder's, as unpacked
};

// The unpacked entries, each folder before what it holds. Every unpacked
// folder is opened to its owner as it is met, so that its files can be read
// and moved out whatever mode the package gave it.
Result<std::vector<Shipped>> shipped_entries(const fs::path& staged) {
    std::vector<Shipped> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(staged, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        Shipped entry{it->path().lexically_relative(staged), it->is_directory(ec) && !it->is_symlink(ec)};
        if (entry.folder) {
            entry.mode = static_cast<mode_t>(it->symlink_status(ec).permissions());
            if (!ec) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        entries.push_back(std::move(entry));
    }
    if (ec) return error("could not read " + staged.string() + ": " + ec.message());
    std::ranges::sort(entries, {}, &Shipped::relative);
    return entries;
}

// The changes made to the installation folder, in order, so that they can be
// undone in reverse and the finished folders given their modes.
class Journal {
public:
    Journal(fs::path staged, fs::path installed) : staged_(std::move(staged)), installed_(std::move(installed)) {}

    // Puts one shipped entry in place.
    Result<void> apply(const Shipped& entry, const BeforeChange& before_change) {
        fs::path from = staged_ / entry.relative, to = installed_ / entry.relative;
        struct stat present {};
        bool exists = ::lstat(to.c_str(), &present) == 0;
        if (!exists && errno != ENOENT) return error(system_error("could not read " + to.string()));
        bool present_folder = exists && S_ISDIR(present.st_mode);
        if (exists && entry.folder != present_folder)
            return error("the update cannot put " + std::string(entry.folder ? "a folder" : "a file") + " in place of " +
                         (present_folder ? "the folder " : "the file ") + to.string());
        if (entry.folder)
            return enter_folder(entry, exists ? std::optional<mode_t>(present.st_mode) : std::nullopt, before_change);
        if (auto ok = change(before_change); !ok) return ok;
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), exists ? RENAME_EXCHANGE : RENAME_NOREPLACE) != 0)
            return error(system_error("could not put the update's " + entry.relative.string() + " in place"));
        done_.push_back({exists ? Step::Exchanged : Step::Moved, entry.relative, 0});
        return {};
    }

    // Gives the folders their final modes: a new one the package's, one made
    // writable for the install its own again.
    Result<void> finish(const BeforeChange& before_change) {
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            if (it->kind != Step::CreatedFolder && it->kind != Step::MadeWritable) continue;
            if (auto ok = change(before_change); !ok) return ok;
            fs::path folder = installed_ / it->relative;
            if (::chmod(folder.c_str(), it->mode) != 0)
                return error(system_error("could not set the mode of " + folder.string()));
        }
        return {};
    }

    // Undoes every change, the last first; the texts of the undos that failed.
    std::string undo() {
        std::string failures;
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            fs::path from = staged_ / it->relative, to = installed_ / it->relative;
            bool undone = it->kind == Step::Exchanged
                              ? ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0
                          : it->kind == Step::Moved         ? ::rename(to.c_str(), from.c_str()) == 0
                          : it->kind == Step::CreatedFolder ? ::rmdir(to.c_str()) == 0
                                                            : ::chmod(to.c_str(), it->mode) == 0;
            if (!undone) failures += (failures.empty() ? "" : "; ") + system_error(to.string());
        }
        done_.clear();
        return failures;
    }

private:
    enum class Step { Moved, Exchanged, CreatedFolder, MadeWritable };
    struct Done {
        Step kind;
        fs::path relative;
        mode_t mode;  // the folder's final mode
    };

    // A shipped folder: created when it is new, made writable for the install
    // when it is not.
    Result<void> enter_folder(const Shipped& entry, std::optional<mode_t> present, const BeforeChange& before_change) {
        if (present && (*present & S_IRWXU) == S_IRWXU) return {};
        if (auto ok = change(before_change); !ok) return ok;
        fs::path to = installed_ / entry.relative;
        if (present) {
            if (::chmod(to.c_str(), *present | S_IRWXU) != 0)
                return error(system_error("could not make " + to.string() + " writable"));
            done_.push_back({Step::MadeWritable, entry.relative, static_cast<mode_t>(*present & 07777)});
        } else {
            if (::mkdir(to.c_str(), S_IRWXU) != 0) return error(system_error("could not create " + to.string()));
            done_.push_back({Step::CreatedFolder, entry.relative, entry.mode});
        }
        return {};
    }

    static Result<void> change(const BeforeChange& before_change) {
        return before_change ? before_change() : Result<void>();
    }

    fs::path staged_;
    fs::path installed_;
    std::vector<Done> done_;
};

// Puts every shipped entry in place, or none.
Result<void> put_in_place(const fs::path& staged, const fs::path& installed, const BeforeChange& before_change) {
    auto entries = shipped_entries(staged);
    if (!entries) return error(entries.error());
    Journal journal(staged, installed);
    for (const auto& entry : entries.value()) {
        auto placed = journal.apply(entry, before_change);
        if (placed) continue;
        auto failures = journal.undo();
        if (failures.empty()) return placed;
        return error(placed.error() + "; putting back the previous version failed too: " + failures);
    }
    if (auto finished = journal.finish(before_change); !finished)
        return error("the update is installed, but " + finished.error());
    return {};
}

// A failure, with the updater's folder removed; when that fails too, it says so.
Result<void> failed(const Result<void>& failure, ScratchFolder& scratch) {
    auto removed = scratch.remove();
    return removed ? failure : error(failure.error() + "; " + removed.error());
}

}  // namespace

Result<void> install_package(const PackageFile& package, const fs::path& install_dir,
                             const BeforeChange& before_change) {
    static std::mutex one_install_at_a_time;
    std::lock_guard lock(one_install_at_a_time);

    std::error_code ec;
    fs::path dir = fs::canonical(install_dir, ec);
    if (ec || !fs::is_directory(dir, ec))
        return error("the installation folder " + install_dir.string() + " does not exist");
    if (before_change)
        if (auto ok = before_change(); !ok) return ok;
    auto scratch = ScratchFolder::create(dir);
    if (!scratch) return error(scratch.error());
    fs::path staged = scratch->path() / "release";
    if (::mkdir(staged.c_str(), S_IRWXU) != 0)
        return failed(error(system_error("could not create " + staged.string())), scratch.value());
    if (auto ok = unpack(package, staged); !ok) return failed(ok, scratch.value());
    if (auto ok = check_links(staged); !ok) return failed(ok, scratch.value());
    if (auto ok = put_in_place(staged, dir, before_change); !ok) return failed(ok, scratch.value());
    // The updater's folder now holds the replaced files of the previous version.
    if (before_change)
        if (auto ok = before_change(); !ok)
            return error("the update is installed, but the files it replaced could not be removed: " + ok.error());
    if (auto removed = scratch->remove(); !removed)
        return error("the update is installed, but the files it replaced could not be removed: " + removed.error());
    return {};
}

}  // namespace webshell::updater
