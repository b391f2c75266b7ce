/*
 * Launches the server process and keeps its handle for the exit. spawn_sidecar prepares the data
 * folder and environment, starts the process, gives its event stream to a background relay and
 * returns only the child handle. The caller puts that handle into the process-wide slot, whose
 * mutex guards filling and emptying it from different threads.
 */
#include "lib/sidecar.h"

#include <filesystem>

#include "lib/relay.h"
#include "webshell/platform.h"
#include "webshell/runtime.h"
#include "webshell/search_path.h"
#include "webshell/text.h"

namespace korvel {

std::vector<std::pair<std::string, std::string>> sidecar_environment(std::uint16_t port,
                                                                     const std::string& data_dir,
                                                                     int parent_pid,
                                                                     const std::string& search_path) {
    return {
        {"KORVEL_PORT", std::to_string(port)},
        {"KORVEL_DATA_DIR", webshell::utf8_repair(data_dir)},
        {"KORVEL_HOST", "127.0.0.1"},
        {"KORVEL_PARENT_PID", std::to_string(parent_pid)},
        {"PATH", search_path},
    };
}

webshell::Result<webshell::Child> spawn_sidecar(const webshell::AppHandle& app, std::uint16_t port) {
    auto data_dir = app.app_data_dir();
    if (!data_dir) return webshell::error("解析 app_data_dir 失败: " + data_dir.error());

    std::error_code ec;
    // The error-code overload reports failure through ec instead of throwing; a folder that
    // already exists is no error.
    std::filesystem::create_directories(*data_dir, ec);
    if (ec) return webshell::error("创建数据目录失败: " + ec.message());

    auto command = webshell::Command::sidecar("korvel-server");
    if (!command) return webshell::error("无法找到 sidecar 二进制: " + command.error());

    // The list is a temporary that lives as long as the loop, so its strings can be moved out.
    for (auto& [name, value] :
         sidecar_environment(port, data_dir->string(), webshell::platform::process_id(),
                             webshell::search_path(webshell::read_env)))
        command->env(std::move(name), std::move(value));

    auto spawned = command->spawn();
    if (!spawned) return webshell::error("启动 sidecar 失败: " + spawned.error());
    auto [events, child] = std::move(spawned).value();

    // The shared pointer lets the closure be copied without copying the receiver. The relay moves
    // the receiver out, so the task can run only once.
    auto shared_events = std::make_shared<webshell::EventReceiver>(std::move(events));
    webshell::runtime::spawn([app, shared_events]() mutable {
        relay_sidecar_output(app, std::move(*shared_events));
    });
    return child;
}

bool SidecarSlot::set(webshell::Child child) {
    std::lock_guard lock(mutex_);
    if (set_) return false;
    // Stays true after take(), so an emptied slot cannot be filled again.
    set_ = true;
    child_ = std::move(child);
    return true;
}

std::optional<webshell::Child> SidecarSlot::take() {
    std::lock_guard lock(mutex_);
    if (!set_) return std::nullopt;
    return std::exchange(child_, std::nullopt);
}

SidecarSlot& sidecar_child() {
    static SidecarSlot slot;
    return slot;
}

}  // namespace korvel
