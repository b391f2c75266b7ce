#pragma once
// Building and running the application: plugins, shared state, the command
// handler, the set-up hook, and the handle that reaches the app from any thread.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "webshell/context.h"
#include "webshell/ipc.h"
#include "webshell/resources.h"
#include "webshell/result.h"
#include "webshell/window.h"

namespace webshell {

class AppHandle;

struct RunEvent {
    enum class Kind {
        Ready,          // the loop runs and the configured windows exist
        ExitRequested,  // the last window closed, or exit(code) was asked for
        Exit,           // the loop has ended; nothing runs after this
    };
    Kind kind;
    std::optional<int> code;
};

class Plugin {
public:
    virtual ~Plugin() = default;
    virtual std::string name() const = 0;
    // Called once while the application is built, with the plugin's settings
    // from the configuration (null when there are none).
    virtual Result<void> initialize(AppHandle& app, const nlohmann::ordered_json& settings);
    // Takes a call to "plugin:<name>|<command>"; false when the command is unknown.
    virtual bool handle(AppHandle& app, Invoke& call, const std::string& command);
};

using CommandHandler = std::function<bool(AppHandle&, Invoke&)>;
using SetupHook = std::function<Result<void>(AppHandle&)>;
using RunEventHandler = std::function<void(AppHandle&, const RunEvent&)>;

enum class BackendKind { Gtk, Headless };

class AppCore;

class AppHandle {
public:
    explicit AppHandle(std::shared_ptr<AppCore> core);

    template <class T>
    const T* try_state() const {
        return static_cast<const T*>(find_state(typeid(T)));
    }

    std::optional<Window> get_window(const std::string& label) const;
    std::vector<Window> windows() const;
    const Context& context() const;

    // The resource table of the web view `webview_label`.
    std::shared_ptr<ResourceTable> resources(const std::string& webview_label) const;

    // The application data folder, not created here.
    Result<std::filesystem::path> app_data_dir() const;

    // Runs `task` on the main thread and waits for it; directly when already there.
    Result<void> run_on_main(const std::function<void()>& task) const;
    bool on_main_thread() const;

    void exit(int code) const;
    void restart() const;

private:
    friend class AppCore;
    const void* find_state(std::type_index type) const;
    std::shared_ptr<AppCore> core_;
};

class App {
public:
    explicit App(std::shared_ptr<AppCore> core);
    AppHandle handle() const;
    // Runs the event loop on the calling thread; ends the process with its exit code.
    [[noreturn]] void run(RunEventHandler on_event);
    // The same loop, returning its exit code instead (tests).
    int run_until_exit(RunEventHandler on_event);

private:
    std::shared_ptr<AppCore> core_;
};

class Builder {
public:
    Builder();
    Builder& backend(BackendKind kind);
    Builder& plugin(std::unique_ptr<Plugin> plugin);
    template <class T>
    Builder& manage(T value) {
        add_state(typeid(T), std::make_shared<T>(std::move(value)));
        return *this;
    }
    Builder& invoke_handler(CommandHandler handler);
    Builder& setup(SetupHook hook);
    Result<App> build(Context context);

private:
    void add_state(std::type_index type, std::shared_ptr<void> value);
    std::shared_ptr<AppCore> core_;
};

}  // namespace webshell
