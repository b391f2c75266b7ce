// The "updater" plugin: the pages' commands check, download, install and
// download_and_install. A found release waits in the calling web view's
// resource table under its rid until a download names it.
#include <limits>

#include "core/app_core.h"
#include "webshell/channel.h"
#include "webshell/plugins.h"
#include "webshell/runtime.h"
#include "webshell/updater.h"

namespace webshell::updater {
namespace {

std::string invalid_args(const std::string& key, const std::string& command, const std::string& reason) {
    return "invalid args `" + key + "` for command `" + command + "`: " + reason;
}

// The JSON parser stores non-negative integers as unsigned, while values built from signed C++
// integers keep the signed type, so both are accepted. Negative numbers and floating-point ones,
// even 3.0, give nothing.
std::optional<std::uint64_t> whole_number(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::uint64_t>();
    return std::nullopt;
}

// The check's optional time limit in milliseconds.
Result<std::optional<std::chrono::milliseconds>> read_timeout(const nlohmann::json& args) {
    auto it = args.find("timeout");
    // A missing or null timeout is a success holding an empty optional; the outer Result fails
    // only for a value that is present but unusable.
    if (it == args.end() || it->is_null()) return std::optional<std::chrono::milliseconds>();
    auto ms = whole_number(*it);
    if (!ms) return error(invalid_args("timeout", "check", "expected a number of milliseconds"));
    return std::optional<std::chrono::milliseconds>(*ms);
}

// Unlike the timeout, the rid is required, so a missing key has its own error text.
Result<std::uint32_t> read_rid(const nlohmann::json& args, const std::string& command) {
    auto it = args.find("rid");
    if (it == args.end())
        return error(invalid_args("rid", command, "command " + command + " missing required key rid"));
    auto rid = whole_number(*it);
    // The range is checked before the cast, which would otherwise turn 4294967296 into 0 and name
    // a different resource.
    if (!rid || *rid > std::numeric_limits<std::uint32_t>::max())
        return error(invalid_args("rid", command, "expected a resource id"));
    return static_cast<std::uint32_t>(*rid);
}

// Builds the answer to a successful check; the page sends the rid back to download or install this
// release.
nlohmann::json record(std::uint32_t rid, const Update& update) {
    const Release& release = update.release();
    // Absent optionals become JSON null, so the page finds the date and body keys in every record.
    auto text_or_null = [](const std::optional<std::string>& text) {
        return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
    };
    return {{"rid", rid},
            {"currentVersion", update.current_version()},
            {"version", release.version},
            {"date", text_or_null(release.date)},
            {"body", text_or_null(release.notes)},
            {"rawJson", release.document}};
}

// Progress as the page's channel messages {event, data}.
Progress channel_progress(const Channel& channel) {
    // Each callback holds its own copy of the channel, so the Progress may outlive the reference
    // passed in. A server that announces no length gives a contentLength of null.
    return Progress{
        [channel](std::optional<std::uint64_t> length) {
            channel.send({{"event", "Started"},
                          {"data", {{"contentLength", length ? nlohmann::json(*length) : nlohmann::json(nullptr)}}}});
        },
        [channel](std::size_t chunk) {
            channel.send({{"event", "Progress"}, {"data", {{"chunkLength", chunk}}}});
        },
        [channel] {
            channel.send({{"event", "Finished"}});
        },
    };
}

// Keeps the configuration that initialize reads and serves the page commands from it. The handlers
// check arguments first and reject bad ones at once, then leave the update work to a task started
// with runtime::spawn. Those tasks capture copies and not the plugin itself.
class UpdaterPlugin final : public Plugin {
public:
    explicit UpdaterPlugin(PluginOptions options) : options_(std::move(options)) {}

    std::string name() const override { return "updater"; }

    Result<void> initialize(AppHandle& app, const nlohmann::ordered_json& settings) override {
        // Settings given in the plugin options replace the application's configured ones as a
        // whole; the two are not merged.
        auto parsed = Settings::from_json(options_.settings.value_or(settings));
        // On failure settings_ stays empty if it was never set, and preset then reports that the
        // plugin is not set up.
        if (!parsed) return error(parsed.error());
        settings_ = std::move(parsed).value();
        current_version_ = app.context().package.version;
        return {};
    }

    // Needs a successful initialize first. It returns a new Builder made from copies, so a
    // caller's changes, such as a time limit for one check, do not reach the stored settings.
    Result<Builder> preset() const {
        if (!settings_) return error("the updater plugin has not been set up");
        Builder builder(*settings_, current_version_);
        if (options_.trusted_ca_file) builder.trusted_ca_file(*options_.trusted_ca_file);
        // Without this override, Builder::build falls back to the executable's folder.
        if (options_.install_dir) builder.install_dir(*options_.install_dir);
        return builder;
    }

    // False means the command is not one of this plugin's. True means the call was taken, even
    // when it ends in a rejection.
    bool handle(AppHandle& app, Invoke& call, const std::string& command) override {
        if (command == "check")
            check(app, call);
        else if (command == "download" || command == "install" || command == "download_and_install")
            act(app, call, command);
        else
            return false;
        return true;
    }

private:
    void check(const AppHandle& app, Invoke& call) const {
        auto timeout = read_timeout(call.args);
        if (!timeout) return call.resolver.reject(timeout.error());
        auto builder = preset();
        if (!builder) return call.resolver.reject(builder.error());
        // Everything is captured by value because `call` is only a reference. The lambda is
        // mutable since setting the timeout changes its own builder.
        runtime::spawn([app, builder = std::move(builder).value(), timeout = *timeout, label = call.webview_label,
                        resolver = call.resolver]() mutable {
            if (timeout) builder.timeout(*timeout);
            auto updater = builder.build();
            if (!updater) return resolver.reject(updater.error());
            auto found = updater->check();
            if (!found) return resolver.reject(found.error());
            // Finding no release is a normal outcome, answered with null; only failures reject.
            if (!found.value()) return resolver.resolve(nullptr);
            // The release is stored under the calling web view's label, the same label act uses
            // for its lookup, so a rid has to come from the same web view.
            std::uint32_t rid = app.resources(label)->add(found.value());
            resolver.resolve(record(rid, *found.value()));
        });
    }

    void act(const AppHandle& app, Invoke& call, const std::string& command) const {
        auto rid = read_rid(call.args, command);
        if (!rid) return call.resolver.reject(rid.error());
        // Looked up before the task starts, so an unknown rid, or one that names another kind of
        // resource, is rejected at once.
        auto update = app.resources(call.webview_label)->get<Update>(rid.value());
        if (!update) return call.resolver.reject("resource id " + std::to_string(rid.value()) + " is invalid");
        std::optional<Channel> channel;
        // Installing reports no progress and needs no channel. The other two commands cannot get
        // past this block without one, which is what allows the task to dereference it.
        if (command != "install") {
            auto argument = call.args.find("onEvent");
            if (argument == call.args.end())
                return call.resolver.reject(
                    invalid_args("onEvent", command, "command " + command + " missing required key onEvent"));
            channel = Channel::from_argument(call, *argument);
            if (!channel) return call.resolver.reject(invalid_args("onEvent", command, "expected a channel"));
        }
        runtime::spawn([update, channel, command, resolver = call.resolver] {
            Result<void> done = command == "install"    ? update->install()
                                : command == "download" ? update->download(channel_progress(*channel))
                                                        : update->download_and_install(channel_progress(*channel));
            if (done)
                resolver.resolve(nullptr);
            else
                resolver.reject(done.error());
        });
    }

    PluginOptions options_;
    std::optional<Settings> settings_;
    SemVer current_version_;
};

}  // namespace

// Gives C++ callers the same preconfigured Builder that the page commands use. The plugin is found
// by its type and not by its name; one that is registered but not initialized answers with
// preset's error.
Result<Builder> builder(const AppHandle& app) {
    for (const auto& plugin : AppCore::of(app).plugins)
        if (const auto* updater = dynamic_cast<const UpdaterPlugin*>(plugin.get())) return updater->preset();
    return error("the updater plugin is not registered");
}

}  // namespace webshell::updater

namespace webshell::plugins {

std::unique_ptr<Plugin> updater(updater::PluginOptions options) {
    return std::make_unique<updater::UpdaterPlugin>(std::move(options));
}

// Default options carry no overrides, so the settings come from the application's configuration.
std::unique_ptr<Plugin> updater() { return updater(updater::PluginOptions{}); }

}  // namespace webshell::plugins
