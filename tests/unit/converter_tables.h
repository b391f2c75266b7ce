#pragma once
// The outside tables the build writes beside the converter (converter/tools/outside-tables.json),
// for the tests: the character collections' CID-to-Unicode tables, the predefined CMaps' and the
// double-byte code pages'.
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

inline pagemill::OutsideTables built_tables() {
    pagemill::OutsideTables tables;
    for (const auto& entry : std::filesystem::directory_iterator(PAGEMILL_TABLES_DIR))
        if (entry.is_regular_file()) tables.tables[entry.path().stem().string()] = read_file(entry.path());
    return tables;
}
