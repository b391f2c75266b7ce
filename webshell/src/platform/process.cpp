#include <unistd.h>

#include "webshell/platform.h"

namespace webshell::platform {
namespace {

std::filesystem::path read_executable_path() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

// Read while the program starts, before anything could replace the file.
const std::filesystem::path recorded_executable_path = read_executable_path();

}  // namespace

int process_id() { return static_cast<int>(::getpid()); }

const std::filesystem::path& executable_path() { return recorded_executable_path; }

bool pages_draw_title_bar() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

}  // namespace webshell::platform
