#pragma once
// Brotli streams for the table, compressed in parallel and kept in a cache
// folder by content, so that a build over an unchanged front end costs only
// the hashing.
#include "dist_files.h"

#include <span>

struct CompressionSettings {
    int quality;
    std::filesystem::path cache_folder;
};

// One stream per file, in the order of `files`. Cached streams that no file
// needs any more are removed.
webshell::Result<std::vector<std::vector<std::uint8_t>>> compress_files(
    std::span<const DistFile> files, const CompressionSettings& settings);
