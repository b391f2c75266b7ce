#pragma once
// The files of a built front end, as request paths with their bytes.
#include <webshell/result.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct DistFile {
    std::string path;  // "/assets/index-x.js": "/" before the path inside the folder
    std::vector<std::uint8_t> content;
};

// Every regular file below `folder`, ordered by path.
webshell::Result<std::vector<DistFile>> read_dist(const std::filesystem::path& folder);

// The whole content of one file.
webshell::Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& file);
