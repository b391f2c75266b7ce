/*
 * Answers facts about the running process and keeps its open descriptors out of the programs it
 * starts. The executable's path is read once, during static initialisation, and is empty when the
 * link could not be read.
 */
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string>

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

Result<void> keep_descriptors_from_children() {
    // Marks descriptors from 3 up as close-on-exec without closing them; 0 to 2 are left as they
    // are. Descriptors opened later are not covered.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return {};
    // Kernels before 5.11: one descriptor at a time.
    std::error_code ec;
    // If the directory cannot be opened, the loop runs zero times and ec is reported below.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc{} || fd < 3) continue;
        int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
    if (ec) return error("cannot list the open descriptors: " + ec.message());
    return {};
}

const std::filesystem::path& executable_path() { return recorded_executable_path; }

bool pages_draw_title_bar() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

}  // namespace webshell::platform
