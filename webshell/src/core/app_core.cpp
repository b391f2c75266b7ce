/*
 * Runs the application from the start of the loop to its exit and carries calls from pages to the
 * code that answers them. run_loop gives control to the backend, which calls on_loop_ready to open
 * the configured windows and run the set-up hook. A page's message enters at page_message, becomes
 * an Invoke whose resolver writes back into that page, and passes the access check in dispatch
 * before a plugin or the command handler gets it. Windows and resource tables share windows_mutex,
 * which is released before backend calls and events.
 */
#include "core/app_core.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/ipc_message.h"
#include "core/navigation_policy.h"
#include "webshell/acl.h"
#include "webshell/platform.h"

namespace webshell {
namespace {

// Answers the call a message that could not be read names; one without ids has nobody to answer.
void answer_failure(const IpcMessageError& failure, const PageScriptSink& answer) {
    if (failure.error_id) answer(ipc_answer_script(*failure.error_id, false, failure.text));
}

}  // namespace

std::string AppCore::app_origin() const { return "korvel://localhost"; }

AssetResponse AppCore::serve(std::string_view uri) {
    return serve_asset(*context->assets, uri, app_origin());
}

int AppCore::run_loop(RunEventHandler handler) {
    // Stored before the loop starts, because on_loop_ready already emits Ready through it.
    on_event = std::move(handler);
    int code = backend->run([this] { on_loop_ready(); });
    emit(RunEvent{RunEvent::Kind::Exit, code});
    // Comes after the Exit event so that the handler still runs in this image. A successful exec
    // does not return, so the code reaches the caller only without a restart or after a failed
    // one.
    if (restart_requested) exec_self();
    return code;
}

// Starts the executable's path as recorded at start-up, which an installed
// update has filled with the new version.
void AppCore::exec_self() {
    std::string path = platform::executable_path().string();
    if (path.empty()) {
        std::fprintf(stderr, "restart failed: the executable's path is unknown\n");
        return;
    }
    // argv points into path, which must stay unchanged until execv. It holds the program name
    // alone, so this run's arguments are not passed on.
    char* argv[] = {path.data(), nullptr};
    // The new image starts as a fresh launch would: with the standard streams only.
    if (auto kept = platform::keep_descriptors_from_children(); !kept)
        std::fprintf(stderr, "%s\n", kept.error().c_str());
    ::execv(path.c_str(), argv);
    std::fprintf(stderr, "restart failed: %s\n", std::strerror(errno));
}

// Returns a shared pointer, so the window object outlives the lock even if window_destroyed
// removes its entry meanwhile.
std::shared_ptr<WindowBackend> AppCore::find_window(const std::string& label) const {
    std::lock_guard lock(windows_mutex);
    for (const auto& [name, impl] : windows)
        if (name == label) return impl;
    return nullptr;
}

Result<void> AppCore::open_window(WindowConfig config) {
    if (find_window(config.label)) return error("a window labelled \"" + config.label + "\" already exists");
    // Created without the lock: the mutex is not recursive, so a backend that came back into
    // find_window from here would deadlock. The window is listed only once creation has succeeded.
    auto created = backend->create_window(config, *context);
    if (!created) return Error{created.error()};
    std::lock_guard lock(windows_mutex);
    windows.emplace_back(config.label, created.value());
    return {};
}

void AppCore::on_loop_ready() {
    for (const auto& config : context->config.windows) {
        if (!config.create) continue;
        // One window that fails is reported and the remaining ones are still opened.
        if (auto opened = open_window(config); !opened)
            std::fprintf(stderr, "failed to create window \"%s\": %s\n", config.label.c_str(),
                         opened.error().c_str());
    }
    emit(RunEvent{RunEvent::Kind::Ready, std::nullopt});
    if (setup_hook) {
        AppHandle app = handle();
        auto done = setup_hook(app);
        if (!done) {
            std::fprintf(stderr, "error while running the set-up hook: %s\n", done.error().c_str());
            // _Exit flushes no streams and runs no destructors or exit handlers, so the message is
            // flushed by hand.
            std::fflush(stderr);
            std::_Exit(101);
        }
    }
}

void AppCore::emit(const RunEvent& event) {
    if (!on_event) return;
    AppHandle app = handle();
    on_event(app, event);
}

// The event carries the code as given, so a handler can tell an explicit 0 from no code at all;
// the backend gets 0 for both.
void AppCore::request_exit(std::optional<int> code) {
    emit(RunEvent{RunEvent::Kind::ExitRequested, code});
    backend->quit(code.value_or(0));
}

bool AppCore::allowed(const Invoke& call) const {
    CallerOrigin origin{call.origin == app_origin(), call.origin};
    const auto& authority = context->authority;
    // Without permission tables only the application's own commands from its own pages pass.
    if (!authority) return origin.local && !call.cmd.starts_with("plugin:");
    if (!authority->applies(call.cmd, origin)) return true;
    return authority->check(call.cmd, call.window_label, call.webview_label, origin).ok();
}

// "plugin:<name>|<command>" goes to that plugin, anything else to the command
// handler; unknown commands are rejected.
void AppCore::dispatch(Invoke& call) {
    constexpr std::string_view kPluginPrefix = "plugin:";
    if (!allowed(call)) {
        call.resolver.reject("Command " + call.cmd + " not allowed by ACL");
        return;
    }
    AppHandle app = handle();
    bool taken = false;
    if (call.cmd.starts_with(kPluginPrefix)) {
        // "plugin:window|start_dragging" leaves "window|start_dragging", split at 6 into "window"
        // and "start_dragging". Without a bar nothing takes the call and it ends as not found.
        std::string_view rest = std::string_view(call.cmd).substr(kPluginPrefix.size());
        auto bar = rest.find('|');
        if (bar != std::string_view::npos) {
            std::string name(rest.substr(0, bar)), command(rest.substr(bar + 1));
            // Core plugins are asked first; an application plugin of the same name gets the call
            // only if the core one declines it.
            for (auto* list : {&core_plugins, &plugins})
                for (auto& plugin : *list)
                    if (!taken && plugin->name() == name) taken = plugin->handle(app, call, command);
        }
    } else if (command_handler) {
        taken = command_handler(app, call);
    }
    if (!taken) call.resolver.reject("Command " + call.cmd + " not found");
}

void AppCore::window_event(const std::string& label, const std::string& event,
                           const nlohmann::json& payload) {
    events.emit("korvel://" + event, payload, label);
}

void AppCore::page_message(const std::string& label, const std::string& page_url,
                           std::string_view message, PageScriptSink answer) {
    auto read = parse_ipc_message(message);
    if (!read.message) {
        answer_failure(read.failure, answer);
        return;
    }
    auto& parsed = read.message;
    // The label serves as both window and web view label. The resolver holds its own copies of the
    // sink and both callback ids, so a command may answer after this method has returned.
    Invoke call{parsed->cmd, label, label, page_origin(page_url),
                std::move(parsed->payload),
                Resolver([answer, ok_id = parsed->callback, err_id = parsed->error](
                             bool ok, const nlohmann::ordered_json& payload) {
                    answer(ipc_answer_script(ok ? ok_id : err_id, ok, payload));
                }),
                answer};
    dispatch(call);
}

std::shared_ptr<ResourceTable> AppCore::resources(const std::string& webview_label) {
    std::lock_guard lock(windows_mutex);
    auto& table = resource_tables[webview_label];
    if (!table) table = std::make_shared<ResourceTable>();
    return table;
}

void AppCore::window_destroyed(const std::string& label) {
    bool none_left = false;
    {
        std::lock_guard lock(windows_mutex);
        std::erase_if(windows, [&](const auto& w) { return w.first == label; });
        resource_tables.erase(label);
        none_left = windows.empty();
    }
    // The window's own listeners go first, so the destroyed event reaches only other windows'
    // listeners for this label or "*".
    events.forget_window(label);
    events.emit("korvel://destroyed", nullptr, label);
    if (none_left) request_exit(std::nullopt);
}

}  // namespace webshell
