#pragma once
// The character collections' CID-to-Unicode tables as the build writes them, for the PDF tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pagemill/pagemill.h"

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline pagemill::Collections built_collections() {
    pagemill::Collections collections;
    for (const char* name : {"Adobe-GB1", "Adobe-CNS1", "Adobe-Japan1", "Adobe-Korea1"})
        collections.tables[name] = read_file(std::filesystem::path(PAGEMILL_COLLECTIONS_DIR) / (std::string(name) + ".cidu"));
    return collections;
}
