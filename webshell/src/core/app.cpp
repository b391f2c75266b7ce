/*
 * Public handles over one shared AppCore, and the builder that fills it. Builder creates the core
 * and stores plugins, state and hooks in it; build() then adds the context, makes the backend and
 * initializes the added plugins. The App it returns runs the loop, and the handles given out refer
 * to that same core.
 */
#include "webshell/app.h"

#include <cstdlib>

#include "core/app_core.h"
#include "core/builtin_plugins.h"
#include "core/data_dir.h"

namespace webshell {

Result<void> Plugin::initialize(AppHandle&, const nlohmann::ordered_json&) { return {}; }
bool Plugin::handle(AppHandle&, Invoke&, const std::string&) { return false; }

AppHandle::AppHandle(std::shared_ptr<AppCore> core) : core_(std::move(core)) {}

// The pointer stays owned by the core; null means that no value of this type was added.
const void* AppHandle::find_state(std::type_index type) const {
    auto it = core_->state.find(type);
    return it == core_->state.end() ? nullptr : it->second.get();
}

std::optional<Window> AppHandle::get_window(const std::string& label) const {
    if (auto impl = core_->find_window(label)) return Window(core_, impl);
    return std::nullopt;
}

// A snapshot taken under the lock: windows opened or closed later do not change it.
std::vector<Window> AppHandle::windows() const {
    std::lock_guard lock(core_->windows_mutex);
    std::vector<Window> all;
    for (const auto& entry : core_->windows) all.emplace_back(core_, entry.second);
    return all;
}

std::shared_ptr<ResourceTable> AppHandle::resources(const std::string& webview_label) const {
    return core_->resources(webview_label);
}

const Context& AppHandle::context() const { return *core_->context; }

Result<std::filesystem::path> AppHandle::app_data_dir() const {
    return application_data_dir(core_->context->config.identifier);
}

bool AppHandle::on_main_thread() const { return core_->backend->on_main_thread(); }

// The wrapper always reports success, so an error can come only from on_main itself.
Result<void> AppHandle::run_on_main(const std::function<void()>& task) const {
    return on_main<void>(*core_, [task]() -> Result<void> {
        task();
        return {};
    });
}

// The posted task holds its own reference to the core, so it does not depend on this handle still
// existing.
void AppHandle::exit(int code) const {
    auto core = core_;
    if (core->backend->on_main_thread())
        core->request_exit(code);
    else
        core->backend->post([core, code] { core->request_exit(code); });
}

// The flag goes first, so it is already set when the exit request is handled.
void AppHandle::restart() const {
    core_->restart_requested = true;
    exit(0);
}

Backend& backend_of(const AppHandle& app) { return *AppCore::of(app).backend; }
BackendHost& host_of(const AppHandle& app) { return AppCore::of(app); }

App::App(std::shared_ptr<AppCore> core) : core_(std::move(core)) {}

AppHandle App::handle() const { return core_->handle(); }

// Does not return: std::exit skips the destructors of the callers' local objects. run_until_exit()
// hands the code back instead.
void App::run(RunEventHandler on_event) {
    int code = core_->run_loop(std::move(on_event));
    std::exit(code);
}

int App::run_until_exit(RunEventHandler on_event) { return core_->run_loop(std::move(on_event)); }

Builder::Builder() : core_(std::make_shared<AppCore>()) { core_->core_plugins = builtin_plugins(); }

Builder& Builder::backend(BackendKind kind) {
    core_->backend_kind = kind;
    return *this;
}

Builder& Builder::plugin(std::unique_ptr<Plugin> plugin) {
    core_->plugins.push_back(std::move(plugin));
    return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
    core_->command_handler = std::move(handler);
    return *this;
}

Builder& Builder::setup(SetupHook hook) {
    core_->setup_hook = std::move(hook);
    return *this;
}

void Builder::add_state(std::type_index type, std::shared_ptr<void> value) {
    core_->state[type] = std::move(value);
}

// The order matters: plugins get a handle through which they can reach the context and the
// backend, so both must be in place first. Plugins start in the order they were added, and the
// first failure ends the build.
Result<App> Builder::build(Context context) {
    if (!context.assets) return error("the context has no asset provider");
    core_->context = std::move(context);
    core_->backend = core_->backend_kind == BackendKind::Gtk ? make_gtk_backend(*core_)
                                                             : make_headless_backend(*core_);
    if (!core_->backend) return error("no display is available for the windows");
    AppHandle app = core_->handle();
    for (auto& plugin : core_->plugins) {
        auto it = core_->context->config.plugins.find(plugin->name());
        // A plugin without an entry in the configuration gets a JSON null, not an empty object.
        nlohmann::ordered_json settings =
            it == core_->context->config.plugins.end() ? nlohmann::ordered_json() : it->second;
        auto ready = plugin->initialize(app, settings);
        if (!ready) return error("plugin " + plugin->name() + ": " + ready.error());
    }
    return App(core_);
}

}  // namespace webshell
