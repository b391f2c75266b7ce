#include "backends/gtk/web_context.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include <glib.h>

#include "webshell/child_process.h"

namespace webshell::gtk {
namespace {

// The pages come from the executable and from a server on this machine: nothing is
// worth caching. A process above a tenth of this size gives back, at every check, the
// caches and free memory that WebKit counts as non-critical: for the main page some
// 10 MiB, at no CPU time measurable at rest. One above half of it also drops its
// compiled code and collects its garbage.
constexpr guint kMemoryLimitMiB = 512;
constexpr double kConservativeThreshold = 0.1;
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

bool gpu_present() {
    static const bool gpu = has_render_node();
    return gpu;
}

}  // namespace

void keep_software_gl_unloaded() {
    if (gpu_present()) return;
    // Workaround for GTK 3.24 and WebKitGTK 2.50, which set up GL at start whether or not
    // anything is drawn with it; each set-up loads the software GL driver (Mesa's llvmpipe
    // with LLVM, some 20 MiB a process). Without a GPU nothing here is drawn with GL: GDK
    // picks its visuals without it, the web views hand their frames over in shared memory
    // (the DMA-BUF renderer off), and WebKit is told the render device instead of asking
    // EGL for it, which a web process does without one. Remove when GDK and WebKit leave GL
    // alone until it is used. A value the user set is kept; the server, and the commands and
    // terminals it runs, get the environment without these.
    set_env_for_shell_only("GDK_GL", "disable");
    set_env_for_shell_only("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
    set_env_for_shell_only("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null");
}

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
    if (!gpu_present()) webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace webshell::gtk
