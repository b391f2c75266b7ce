#pragma once
// The files an office suite saved for the converter tests (tests/fixtures/converter).
#include <zlib.h>

#include <string>

namespace converter_fixtures {

// A fixture's bytes, gzip-compressed or plain (zlib reads both); "" when missing.
inline std::string saved_file(const std::string& name) {
    std::string path = std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/converter/" + name;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return {};
    std::string out;
    char buffer[8192];
    for (int n; (n = gzread(file, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    gzclose(file);
    return out;
}

}  // namespace converter_fixtures
