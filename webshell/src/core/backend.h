#pragma once
// What a backend (GTK, headless) provides to the core. Everything here runs on
// the main thread unless stated.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/drag_region.h"
#include "core/ipc_message.h"
#include "core/navigation_policy.h"
#include "webshell/assets.h"
#include "webshell/context.h"
#include "webshell/dialogs.h"
#include "webshell/ipc.h"
#include "webshell/result.h"
#include "webshell/window.h"

namespace webshell {

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual const std::string& label() const = 0;
    // Once closed, the core answers every operation with an error instead of calling it.
    virtual bool closed() const = 0;
    virtual Result<void> show() = 0;
    virtual Result<void> hide() = 0;
    virtual Result<void> close() = 0;
    virtual Result<void> set_focus() = 0;
    virtual Result<void> set_title(const std::string& title) = 0;
    virtual Result<void> set_background_color(std::optional<Color> color) = 0;
    virtual Result<void> set_webview_background_color(std::optional<Color> color) = 0;
    virtual Result<void> set_decorations(bool on) = 0;
    virtual Result<void> minimize() = 0;
    virtual Result<void> toggle_maximize() = 0;
    virtual Result<bool> is_maximized() = 0;
    virtual Result<bool> is_visible() = 0;
    virtual Result<void> start_dragging() = 0;
    virtual Result<void> set_zoom(double factor) = 0;
    virtual Result<void> set_platform_attribute(WindowAttribute attribute, std::uint32_t value) = 0;
};

// Runs a script in the page that made a call; may be called from any thread.
using PageScriptSink = std::function<void(std::string script)>;

// How a backend reports back to the core.
class BackendHost {
public:
    virtual ~BackendHost() = default;
    virtual void window_destroyed(const std::string& label) = 0;
    // Something happened to a window that pages may listen for ("resized"), on the main thread.
    virtual void window_event(const std::string& label, const std::string& event,
                              const nlohmann::json& payload) = 0;
    // A message a page posted through the bridge, on the main thread.
    virtual void page_message(const std::string& label, const std::string& page_url,
                              std::string_view message, PageScriptSink answer) = 0;
    // Routes a call as the page's own would be routed, after the access check.
    virtual void dispatch(Invoke& call) = 0;
    virtual AssetResponse serve(std::string_view uri) = 0;
    virtual std::string app_origin() const = 0;
    // Ends the loop as a quit from the application does, the exit event included.
    virtual void request_exit(std::optional<int> code) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Runs the loop on the calling thread, `on_ready` first, until quit(); returns the code.
    virtual int run(const std::function<void()>& on_ready) = 0;
    virtual void quit(int code) = 0;
    // Queues `task` for the main thread; false once the loop has ended. Any thread.
    virtual bool post(std::function<void()> task) = 0;
    virtual bool on_main_thread() const = 0;
    virtual Result<std::shared_ptr<WindowBackend>> create_window(const WindowConfig& config,
                                                                 const Context& context) = 0;

    // Dialogs answer through `done` on the main thread; nothing means cancelled.
    using PathsDone = std::function<void(std::optional<std::vector<std::string>>)>;
    virtual void open_dialog(WindowBackend* parent, const FileDialogOptions& options, PathsDone done) = 0;
    virtual void save_dialog(WindowBackend* parent, const FileDialogOptions& options, PathsDone done) = 0;
    // `done` receives whether the user accepted (OK) rather than cancelled.
    virtual void message_dialog(WindowBackend* parent, const MessageDialogOptions& options,
                                std::function<void(bool accepted)> done) = 0;
    // Hands an address to the desktop's default handler.
    virtual Result<void> open_uri(const std::string& uri) = 0;
};

class AppHandle;
// The backend of the application behind `app`, and the host it reports to.
Backend& backend_of(const AppHandle& app);
BackendHost& host_of(const AppHandle& app);

std::unique_ptr<Backend> make_gtk_backend(BackendHost& host);
std::unique_ptr<Backend> make_headless_backend(BackendHost& host);

}  // namespace webshell
