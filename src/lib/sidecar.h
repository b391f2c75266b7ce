#pragma once
#include <cstdint>
#include <mutex>
#include <optional>

#include "webshell/app.h"
#include "webshell/child_process.h"

namespace korvel {

// Prepares the data folder, starts `korvel-server` with its environment and
// starts relaying its output. Errors carry the Chinese launch texts.
webshell::Result<webshell::Child> spawn_sidecar(const webshell::AppHandle& app, std::uint16_t port);

// The five variables the server is started with, in order.
std::vector<std::pair<std::string, std::string>> sidecar_environment(std::uint16_t port,
                                                                     const std::string& data_dir,
                                                                     int parent_pid,
                                                                     const std::string& search_path);

// The process-wide slot for the server's child handle: set once by the set-up
// hook, emptied at the final exit.
class SidecarSlot {
public:
    // False when the slot was set already.
    bool set(webshell::Child child);
    // The handle, leaving the slot empty; nothing when unset or empty.
    std::optional<webshell::Child> take();

private:
    std::mutex mutex_;
    bool set_ = false;
    std::optional<webshell::Child> child_;
};

SidecarSlot& sidecar_child();

}  // namespace korvel
