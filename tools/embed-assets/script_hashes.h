#pragma once
// Content-security-policy hashes of the table's scripts.
#include "dist_files.h"

#include <span>

// "'sha256-<base64>'" of the script's text with every CR LF turned into LF.
std::string csp_script_hash(std::span<const std::uint8_t> script);

// One hash per ".js" file, ordered by path without regard to (ASCII) letter case.
std::vector<std::string> script_hashes(std::span<const DistFile> files);
