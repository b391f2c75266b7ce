/*
 * Builds the built-in plugins as tables from command name to handler. A handler reads its
 * arguments from call.args, acts through the AppHandle or AppCore, and answers through
 * call.resolver; on_window supplies that pattern for operations on one window. A new handler
 * should answer on each path, since a call dropped unanswered gets only Resolver's general failure
 * text.
 */
#include "core/app_core.h"
#include "core/builtin_plugins.h"
#include "plugins/command_table.h"
#include "webshell/channel.h"

namespace webshell::plugins {
namespace {

using Commands = std::map<std::string, CommandFn>;

// The version of this web-view shell layer.
constexpr const char* kShellVersion = "1.0.0";

// Runs `op` on the target window and answers its result.
template <class Op>
CommandFn on_window(Op op) {
    // The window is looked up anew at each call. An operation without a value answers null; the
    // choice needs if constexpr, because the value branch would not compile for Result<void>.
    return [op](AppHandle& app, Invoke& call) {
        auto window = app.get_window(target_label(call));
        if (!window) {
            call.resolver.reject("window not found: " + target_label(call));
            return;
        }
        auto done = op(*window);
        if (!done) {
            call.resolver.reject(done.error());
        } else if constexpr (std::is_same_v<decltype(done), Result<void>>) {
            call.resolver.resolve(nullptr);
        } else {
            call.resolver.resolve(done.value());
        }
    };
}

// Integers count too; an absent key and a value of another type, such as the string "800", both
// give nothing.
std::optional<double> number(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Only true and false count: 1 or "true" gives the fallback.
bool flag(const nlohmann::json& o, const char* key, bool fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string text(const nlohmann::json& o, const char* key, const std::string& fallback = "") {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A new window's settings from the page's options. Only pages on the app's
// own origin are opened: an outside address is refused.
Result<WindowConfig> window_from_options(const nlohmann::json& o, const std::string& product) {
    // Options of the wrong type are treated as absent, so label "a" with the width given as the
    // string "900" makes a window 800 by 600.
    WindowConfig config;
    config.label = text(o, "label");
    if (config.label.empty()) return error("a window needs a label");
    std::string url = text(o, "url", "index.html");
    // The whole text is searched, so "://" inside a query is refused as well.
    if (url.find("://") != std::string::npos) return error("only pages of the application can be opened");
    config.url = {WindowUrl::Kind::App, url};
    config.title = text(o, "title", product);
    config.width = number(o, "width").value_or(800);
    config.height = number(o, "height").value_or(600);
    config.min_width = number(o, "minWidth");
    config.min_height = number(o, "minHeight");
    config.center = flag(o, "center", false);
    config.focus = flag(o, "focus", true);
    config.resizable = flag(o, "resizable", true);
    config.decorations = flag(o, "decorations", true);
    config.visible = flag(o, "visible", true);
    return config;
}

Commands window_commands() {
    return {
        {"minimize", on_window([](const Window& w) { return w.minimize(); })},
        {"toggle_maximize", on_window([](const Window& w) { return w.toggle_maximize(); })},
        {"internal_toggle_maximize", on_window([](const Window& w) { return w.toggle_maximize(); })},
        {"close", on_window([](const Window& w) { return w.close(); })},
        {"is_maximized", on_window([](const Window& w) { return w.is_maximized(); })},
        {"is_visible", on_window([](const Window& w) { return w.is_visible(); })},
        {"start_dragging", on_window([](const Window& w) { return w.start_dragging(); })},
        {"set_focus", on_window([](const Window& w) { return w.set_focus(); })},
        {"get_all_windows",
         [](AppHandle& app, Invoke& call) {
             nlohmann::json labels = nlohmann::json::array();
             for (const auto& w : app.windows()) labels.push_back(w.label());
             call.resolver.resolve(labels);
         }},
    };
}

Commands webview_commands() {
    return {
        {"set_webview_zoom",
         [](AppHandle& app, Invoke& call) {
             auto value = number(call.args, "value");
             // Written as a negation so that NaN, which compares false, is refused along with zero
             // and negative values.
             if (!value || !(*value > 0)) {
                 call.resolver.reject("the zoom value must be a positive number");
                 return;
             }
             // Builds a window command for this one value and runs it at once; that command looks
             // up the window and answers the call, so nothing is left to answer here.
             on_window([v = *value](const Window& w) { return w.set_zoom(v); })(app, call);
         }},
        {"create_webview_window",
         [](AppHandle& app, Invoke& call) {
             auto options = call.args.find("options");
             // Missing options, or options that are not an object, become an empty object, which
             // then fails for want of a label.
             auto config = window_from_options(options != call.args.end() && options->is_object() ? *options
                                                                                                 : nlohmann::json::object(),
                                               app.context().config.product_name);
             auto& core = AppCore::of(app);
             if (!config) {
                 call.resolver.reject(config.error());
                 return;
             }
             // Copied before config is moved away, since the events below are addressed with it.
             std::string label = config->label;
             auto created = core.open_window(std::move(config).value());
             if (!created) {
                 // The outcome is told twice: as an event aimed at the new window's label, then as
                 // the answer to the calling page.
                 core.events.emit("korvel://error", created.error(), label);
                 call.resolver.reject(created.error());
                 return;
             }
             core.events.emit("korvel://created", nullptr, label);
             call.resolver.resolve(nullptr);
         }},
    };
}

Commands event_commands() {
    return {
        {"listen",
         [](AppHandle& app, Invoke& call) {
             auto handler = Channel::from_argument(call, call.args.value("handler", nlohmann::json()));
             std::string event = text(call.args, "event");
             if (!handler || event.empty()) {
                 call.resolver.reject("listen needs an event name and a handler channel");
                 return;
             }
             std::string target = text(call.args, "target", "*");
             // The calling window becomes the listener's owner, the key by which forget_window
             // drops it. The number answered is what the page sends back as eventId.
             call.resolver.resolve(AppCore::of(app).events.listen(call.window_label, event, target, *handler));
         }},
        {"unlisten",
         [](AppHandle& app, Invoke& call) {
             auto id = call.args.find("eventId");
             // The JSON parser stores whole numbers from 0 up as unsigned, so -1, 1.5 and "1" are
             // refused.
             if (id == call.args.end() || !id->is_number_unsigned()) {
                 call.resolver.reject("unlisten needs an eventId");
                 return;
             }
             AppCore::of(app).events.unlisten(text(call.args, "event"), id->get<std::uint64_t>());
             call.resolver.resolve(nullptr);
         }},
        {"emit",
         [](AppHandle& app, Invoke& call) {
             // No target is passed, so all listeners of the event are reached. An absent payload
             // is sent as null.
             AppCore::of(app).events.emit(text(call.args, "event"), call.args.value("payload", nlohmann::json()));
             call.resolver.resolve(nullptr);
         }},
        {"emit_to",
         [](AppHandle& app, Invoke& call) {
             // An absent target becomes an empty string, which is not the same as no target: only
             // listeners for "*" or for an empty label are reached.
             AppCore::of(app).events.emit(text(call.args, "event"), call.args.value("payload", nlohmann::json()),
                                     text(call.args, "target"));
             call.resolver.resolve(nullptr);
         }},
    };
}

Commands app_commands() {
    // Turns a function of the Context into a command handler. `read` is captured by value because
    // the handler is called after this function has returned.
    auto answer = [](auto read) {
        return [read](AppHandle& app, Invoke& call) { call.resolver.resolve(read(app.context())); };
    };
    return {
        {"name", answer([](const Context& c) { return c.package.name; })},
        {"version", answer([](const Context& c) { return c.package.version.to_string(); })},
        {"identifier", answer([](const Context& c) { return c.config.identifier; })},
        {"app_shell_version", answer([](const Context&) { return std::string(kShellVersion); })},
    };
}

Commands resource_commands() {
    return {
        {"close",
         [](AppHandle& app, Invoke& call) {
             auto rid = call.args.find("rid");
             // A missing or unusable rid is no error: nothing is closed and the answer is null all
             // the same. The resources are looked up by the calling webview's label.
             if (rid != call.args.end() && rid->is_number_unsigned())
                 app.resources(call.webview_label)->close(rid->get<std::uint32_t>());
             call.resolver.resolve(nullptr);
         }},
    };
}

}  // namespace
}  // namespace webshell::plugins

namespace webshell {

std::vector<std::unique_ptr<Plugin>> builtin_plugins() {
    using namespace plugins;
    std::vector<std::unique_ptr<Plugin>> all;
    all.push_back(std::make_unique<CommandTablePlugin>("window", window_commands()));
    all.push_back(std::make_unique<CommandTablePlugin>("webview", webview_commands()));
    all.push_back(std::make_unique<CommandTablePlugin>("event", event_commands()));
    all.push_back(std::make_unique<CommandTablePlugin>("resources", resource_commands()));
    all.push_back(std::make_unique<CommandTablePlugin>("app", app_commands()));
    // Empty tables still claim these names, so any command sent to them is rejected as not
    // implemented.
    for (const char* unused : {"image", "menu", "path", "tray"})
        all.push_back(std::make_unique<CommandTablePlugin>(unused, Commands{}));
    return all;
}

}  // namespace webshell
