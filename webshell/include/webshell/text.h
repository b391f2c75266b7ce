#pragma once
#include <string>
#include <string_view>

namespace webshell {

// Replaces every invalid UTF-8 sequence with U+FFFD.
std::string utf8_repair(std::string_view bytes);

// Whether `bytes` are well-formed UTF-8 (no copy is made).
bool is_valid_utf8(std::string_view bytes);

}  // namespace webshell
