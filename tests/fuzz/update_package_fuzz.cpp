// Any bytes as an update package, as they are and as the entries of a well-formed
// tar.gz the fuzzer writes (name, link target, kind, mode and contents from the
// bytes): unpacking and the link check never crash, nothing lands beside the
// installation folder, and nothing unpacked keeps a mode beyond the plain ones.
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "updater/package_file.h"
#include "updater/package_unpack.h"

namespace {

namespace fs = std::filesystem;
using webshell::updater::PackageFile;

// One folder per fuzzer process, holding only the installation folder between runs.
const fs::path& scratch() {
    static const fs::path folder = [] {
        ::umask(022);
        std::string pattern = (fs::temp_directory_path() / "update-package-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

// Reads the fuzzer's bytes a piece at a time; past the end every piece is empty.
struct Reader {
    std::string_view rest;
    unsigned byte() {
        if (rest.empty()) return 0;
        unsigned value = static_cast<unsigned char>(rest.front());
        rest.remove_prefix(1);
        return value;
    }
    // Up to the next NUL (dropped), or the rest.
    std::string text() {
        auto end = rest.find('\0');
        std::string value(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        return value;
    }
};

struct WriteDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

la_ssize_t append(archive*, void* out, const void* bytes, std::size_t size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
    return static_cast<la_ssize_t>(size);
}

// Entries, each: a kind byte, its name, its link target, two mode bytes and its contents.
std::string package_of(Reader in) {
    std::string bytes;
    std::unique_ptr<archive, WriteDeleter> out(archive_write_new());
    archive_write_set_format_pax_restricted(out.get());
    archive_write_add_filter_gzip(out.get());
    archive_write_open2(out.get(), &bytes, nullptr, append, nullptr, nullptr);
    for (int count = 0; !in.rest.empty() && count < 16; ++count) {
        static constexpr unsigned kinds[] = {AE_IFREG, AE_IFDIR, AE_IFLNK, AE_IFREG, AE_IFIFO, AE_IFCHR};
        unsigned kind = in.byte() % 6;
        std::string name = in.text();
        std::string target = in.text();
        unsigned high = in.byte();
        unsigned mode = (high << 8 | in.byte()) & 07777;
        std::string contents = in.text();
        std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), kinds[kind]);
        archive_entry_set_perm(entry.get(), mode);
        if (kind == 2) archive_entry_set_symlink(entry.get(), target.c_str());
        if (kind == 3) archive_entry_set_hardlink(entry.get(), target.c_str());
        bool has_data = kind == 0;
        archive_entry_set_size(entry.get(), has_data ? static_cast<la_int64_t>(contents.size()) : 0);
        if (archive_write_header(out.get(), entry.get()) < ARCHIVE_WARN) continue;
        if (has_data) archive_write_data(out.get(), contents.data(), contents.size());
    }
    archive_write_close(out.get());
    return bytes;
}

void check(std::string_view bytes) {
    const fs::path& folder = scratch();
    const fs::path root = folder / "root";
    fs::create_directory(root);
    auto package = PackageFile::create(folder);
    if (!package) std::abort();
    if (!package->append({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()})) std::abort();
    auto unpacked = webshell::updater::unpack(package.value(), root);
    if (unpacked) (void)webshell::updater::check_links(root);
    else if (unpacked.error().empty()) std::abort();
    for (const auto& beside : fs::directory_iterator(folder))
        if (beside.path() != root) std::abort();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) != 0) std::abort();
        if (!S_ISLNK(status.st_mode) && (status.st_mode & 07777 & ~0755) != 0) std::abort();
        // A folder unpacked without the owner's write bit could not be emptied.
        if (S_ISDIR(status.st_mode)) ::chmod(it->path().c_str(), 0700);
    }
    if (ec) std::abort();
    fs::remove_all(root, ec);
    if (ec) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    check(package_of(Reader{bytes}));
    return 0;
}
