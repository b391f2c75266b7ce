#pragma once
#include <string_view>

namespace korvel {

// An unrecoverable failure on the main thread: "<message>: <detail>" on
// standard error, then exit code 101.
[[noreturn]] void fatal_stop(std::string_view message, std::string_view detail);

}  // namespace korvel
