#pragma once
// The asynchronous runtime: a pool of worker threads, one per processor, that
// lives as long as the process.
#include <functional>

namespace webshell::runtime {

// Runs `task` on a worker thread. Nobody waits for it.
void spawn(std::function<void()> task);

}  // namespace webshell::runtime
