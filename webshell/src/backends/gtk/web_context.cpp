#include "backends/gtk/web_context.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace webshell::gtk {
namespace {

// The pages come from the executable and from a server on this machine: nothing is
// worth caching, and a process above a third of this size starts to drop its caches.
constexpr guint kMemoryLimitMiB = 512;
constexpr double kConservativeThreshold = 0.33;
constexpr double kStrictThreshold = 0.5;
constexpr double kPollIntervalSeconds = 10;

struct PressureSettingsFree {
    void operator()(WebKitMemoryPressureSettings* settings) const { webkit_memory_pressure_settings_free(settings); }
};
using PressureSettings = std::unique_ptr<WebKitMemoryPressureSettings, PressureSettingsFree>;

PressureSettings pressure_settings() {
    PressureSettings settings(webkit_memory_pressure_settings_new());
    webkit_memory_pressure_settings_set_memory_limit(settings.get(), kMemoryLimitMiB);
    webkit_memory_pressure_settings_set_conservative_threshold(settings.get(), kConservativeThreshold);
    webkit_memory_pressure_settings_set_strict_threshold(settings.get(), kStrictThreshold);
    webkit_memory_pressure_settings_set_poll_interval(settings.get(), kPollIntervalSeconds);
    return settings;
}

// A GPU shows itself as a render node; without one, GL is a software rasteriser.
bool has_render_node() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (std::string_view(entry.path().filename().native()).starts_with("renderD")) return true;
    }
    return false;
}

}  // namespace

GRef<WebKitWebsiteDataManager> make_website_data_manager() {
    webkit_website_data_manager_set_memory_pressure_settings(pressure_settings().get());  // the network process
    return GRef<WebKitWebsiteDataManager>::adopt(
        WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, nullptr)));
}

GRef<WebKitWebContext> make_web_context(WebKitWebsiteDataManager* data) {
    PressureSettings settings = pressure_settings();
    auto context = GRef<WebKitWebContext>::adopt(WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                     "memory-pressure-settings", settings.get(), nullptr)));
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return context;
}

void apply_shared_settings(WebKitSettings* settings) {
    static const bool gpu = has_render_node();
    if (!gpu) webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace webshell::gtk
