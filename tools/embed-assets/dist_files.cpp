/*
 * Loads a folder tree into memory as request paths with their bytes. read_dist passes each regular
 * file to read_file and gives up at the first one that cannot be read.
 */
#include "dist_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

webshell::Result<std::vector<std::uint8_t>> read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return webshell::error("cannot read " + file.string());
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) return webshell::error("cannot read " + file.string());
    return bytes;
}

webshell::Result<std::vector<DistFile>> read_dist(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return webshell::error("front-end folder not found: " + folder.string());

    std::vector<DistFile> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto content = read_file(it->path());
        if (!content) return webshell::error(content.error());
        // generic_string() uses forward slashes on every platform, so js/app.js below the folder
        // becomes "/js/app.js".
        files.push_back({"/" + it->path().lexically_relative(folder).generic_string(),
                         std::move(content).value()});
    }
    if (ec) return webshell::error("cannot list " + folder.string() + ": " + ec.message());
    // Directories are listed in no particular order; sorting gives the same sequence, and so the
    // same table, for the same files.
    std::sort(files.begin(), files.end(),
              [](const DistFile& a, const DistFile& b) { return a.path < b.path; });
    return files;
}
