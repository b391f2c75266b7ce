#pragma once
// The application's shared core: owned by every handle, lives until the process ends.
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/backend.h"
#include "core/event_bus.h"
#include "webshell/app.h"
#include "webshell/resources.h"

namespace webshell {

class AppCore final : public BackendHost, public std::enable_shared_from_this<AppCore> {
public:
    BackendKind backend_kind = BackendKind::Gtk;
    std::vector<std::unique_ptr<Plugin>> core_plugins;  // window, webview, event, ...
    std::vector<std::unique_ptr<Plugin>> plugins;       // registered by the application
    EventBus events;
    std::unordered_map<std::type_index, std::shared_ptr<void>> state;
    CommandHandler command_handler;
    SetupHook setup_hook;
    RunEventHandler on_event;
    std::optional<Context> context;
    std::unique_ptr<Backend> backend;
    // Set by restart(): once the loop has ended and the exit event ran, the
    // executable starts again in this process.
    std::atomic<bool> restart_requested{false};

    // Windows by label, in creation order. Touched on the main thread; read
    // from others through the lock.
    mutable std::mutex windows_mutex;
    std::vector<std::pair<std::string, std::shared_ptr<WindowBackend>>> windows;
    // One resource table per web view, dropped with its window.
    std::map<std::string, std::shared_ptr<ResourceTable>> resource_tables;
    std::shared_ptr<ResourceTable> resources(const std::string& webview_label);

    AppHandle handle() { return AppHandle(shared_from_this()); }
    // The core behind a handle, for webshell's own code.
    static AppCore& of(const AppHandle& app) { return *app.core_; }
    // The window labelled `label`; null when there is none. Any thread.
    std::shared_ptr<WindowBackend> find_window(const std::string& label) const;
    int run_loop(RunEventHandler handler);
    // Creates a window while the loop runs (main thread); its label must be new.
    Result<void> open_window(WindowConfig config);
    void request_exit(std::optional<int> code) override;

    // The access check of the permission tables.
    bool allowed(const Invoke& call) const;

    // BackendHost
    void dispatch(Invoke& call) override;
    void window_destroyed(const std::string& label) override;
    void window_event(const std::string& label, const std::string& event,
                      const nlohmann::json& payload) override;
    void page_message(const std::string& label, const std::string& page_url, std::string_view message,
                      PageScriptSink answer) override;
    AssetResponse serve(std::string_view uri) override;
    std::string app_origin() const override;

private:
    void on_loop_ready();
    void exec_self();
    void emit(const RunEvent& event);
};

// Carries out `op` on the main thread and hands back its result.
template <class T, class Op>
Result<T> on_main(AppCore& core, Op op) {
    if (core.backend->on_main_thread()) return op();
    auto done = std::make_shared<std::promise<Result<T>>>();
    auto future = done->get_future();
    if (!core.backend->post([done, op]() mutable { done->set_value(op()); }))
        return error("event loop is not running");
    return future.get();
}

}  // namespace webshell
