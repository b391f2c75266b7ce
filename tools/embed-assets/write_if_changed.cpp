/*
 * Compares new content with what is on disk and, unless they are equal, writes it to a
 * neighbouring file that is then renamed into place.
 */
#include "write_if_changed.h"

#include "dist_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

webshell::Result<void> write_atomically(const fs::path& file, std::span<const std::uint8_t> content) {
    fs::path partial = file;
    // Appends to the name, "a.cpp" to "a.cpp.partial", so the rename stays within one folder.
    partial += ".partial";
    {
        // This scope closes the stream before the rename; a failed open also shows at the flush
        // check.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        if (!out.flush()) return webshell::error("cannot write " + partial.string());
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    if (ec) return webshell::error("cannot write " + file.string() + ": " + ec.message());
    return {};
}

webshell::Result<void> write_if_changed(const fs::path& file, std::span<const std::uint8_t> content) {
    std::error_code ec;
    if (fs::exists(file, ec)) {
        // An unreadable file is no error here: it counts as changed and is written anew.
        auto current = read_file(file);
        if (current && std::ranges::equal(current.value(), content)) return {};
    }
    return write_atomically(file, content);
}

webshell::Result<void> write_if_changed(const fs::path& file, std::string_view text) {
    return write_if_changed(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
