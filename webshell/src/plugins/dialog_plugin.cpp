// The "dialog" plugin: native open, save and message dialogs for pages.
#include "core/app_core.h"
#include "plugins/command_table.h"
#include "webshell/plugins.h"

namespace webshell::plugins {
namespace {

// The result refers into call.args or to the static empty object, so use it only while the call
// lives. Missing or non-object options read as {}, which gives each field its default instead of
// failing the call.
const nlohmann::json& options_of(const Invoke& call) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = call.args.find("options");
    return it != call.args.end() && it->is_object() ? *it : empty;
}

// An absent key and a value of another type both give an empty string, so {"title": 5} acts like
// no title.
std::string text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts; 1 or "true" reads as false.
bool flag(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

FileDialogOptions file_options(const nlohmann::json& o) {
    FileDialogOptions options;
    options.title = text(o, "title");
    options.directory = flag(o, "directory");
    options.multiple = flag(o, "multiple");
    // Assigned only for non-empty text, so an absent path leaves the field at its own default.
    if (auto path = text(o, "defaultPath"); !path.empty()) options.default_path = path;
    if (auto filters = o.find("filters"); filters != o.end() && filters->is_array()) {
        for (const auto& f : *filters) {
            // Malformed entries are dropped one by one: [{"name": "Images", "extensions": ["png",
            // 7]}, "x"] gives a single filter, Images, with png alone.
            if (!f.is_object()) continue;
            FileFilter filter{text(f, "name"), {}};
            if (auto ext = f.find("extensions"); ext != f.end() && ext->is_array())
                for (const auto& e : *ext)
                    if (e.is_string()) filter.extensions.push_back(e.get<std::string>());
            // A filter without usable extensions is still passed on, with an empty list.
            options.filters.push_back(std::move(filter));
        }
    }
    return options;
}

}  // namespace

// The handlers leave the answer to a callback that holds its own copy of the resolver, because
// `call` is a reference that may be gone when the user closes the dialog.
std::unique_ptr<Plugin> dialog() {
    return std::make_unique<CommandTablePlugin>(
        "dialog",
        std::map<std::string, CommandFn>{
            {"open",
             [](AppHandle& app, Invoke& call) {
                 auto options = file_options(options_of(call));
                 // Copied out because the callback needs it and must not refer to the local
                 // options.
                 bool many = options.multiple;
                 auto& core = AppCore::of(app);
                 core.backend->open_dialog(core.find_window(call.window_label).get(), options,
                                           [resolver = call.resolver, many](auto paths) {
                                               // Choosing nothing resolves with null and is not a
                                               // rejection. With multiple set, a single choice
                                               // still comes back as a one-element array; otherwise
                                               // the page gets the bare path.
                                               if (!paths || paths->empty())
                                                   resolver.resolve(nullptr);
                                               else if (many)
                                                   resolver.resolve(*paths);
                                               else
                                                   resolver.resolve(paths->front());
                                           });
             }},
            {"save",
             [](AppHandle& app, Invoke& call) {
                 auto& core = AppCore::of(app);
                 core.backend->save_dialog(core.find_window(call.window_label).get(), file_options(options_of(call)),
                                           [resolver = call.resolver](auto paths) {
                                               // One target at most is answered, whatever the page
                                               // put in multiple.
                                               if (!paths || paths->empty())
                                                   resolver.resolve(nullptr);
                                               else
                                                   resolver.resolve(paths->front());
                                           });
             }},
            {"message",
             [](AppHandle& app, Invoke& call) {
                 MessageDialogOptions options;
                 // These fields are looked up on the call itself, not through options_of as open
                 // and save do.
                 options.message = string_arg(call, "message");
                 options.title = string_arg(call, "title");
                 options.kind = string_arg(call, "kind", "info");
                 options.ok_label = string_arg(call, "okLabel");
                 options.cancel_label = string_arg(call, "cancelLabel");
                 auto& core = AppCore::of(app);
                 core.backend->message_dialog(core.find_window(call.window_label).get(), options,
                                              [resolver = call.resolver](bool accepted) {
                                                  // Declining is an ordinary answer of false, not a
                                                  // rejection.
                                                  resolver.resolve(accepted);
                                              });
             }},
        });
}

}  // namespace webshell::plugins
