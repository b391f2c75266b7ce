#pragma once
// The operating-system services the application needs beyond the standard
// library: a thread with a chosen stack, a free loopback port, the process id,
// the executable's path, and which window layout the platform's pages use.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "webshell/result.h"

namespace webshell::platform {

// Runs `body` on a new thread named `name` with a stack of `stack_bytes` and
// waits for it to end. Fails, without running `body`, when the thread cannot start.
Result<void> run_on_thread(const std::string& name, std::size_t stack_bytes, const std::function<void()>& body);

// Binds "127.0.0.1:0", reads the port the system chose and closes the listener.
Result<std::uint16_t> free_loopback_port();

// The id of this process.
int process_id();

// Marks every descriptor above the standard streams close-on-exec, those this
// process was started with included, so that no program it starts inherits them.
Result<void> keep_descriptors_from_children();

// The path this process's executable had when the process started; empty when
// it could not be read. An update may replace the file at that path while the
// process runs, so starting this path again starts the installed version.
const std::filesystem::path& executable_path();

// Whether pages draw their own title bar here (the Windows layout).
bool pages_draw_title_bar();

}  // namespace webshell::platform
