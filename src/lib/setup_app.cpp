/*
 * Styles the windows, launches the server, stores its child handle in the shared slot and starts a
 * detached timer. The handle has to reach the slot during set-up, because the exit callback finds
 * the process only there. A failed launch returns its error before the timer starts.
 */
#include "lib/setup_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "lib/fatal.h"
#include "lib/reveal.h"
#include "lib/sidecar.h"
#include "webshell/platform.h"

namespace korvel {
namespace {

using webshell::Color;
using webshell::WindowAttribute;

constexpr std::uint32_t kCornerRound = 2;
constexpr std::uint32_t kColorNone = 0xFFFFFFFE;

// Window first, then its web view only when the window took the colour.
void set_background(const webshell::Window& window, Color color) {
    if (window.set_background_color(color)) (void)window.set_webview_background_color(color);
}

}  // namespace

void style_windows(const webshell::AppHandle& app) {
    if (auto splash = app.get_window("splash")) {
        // Zero alpha makes the splash background fully transparent; a window that does not exist
        // is skipped.
        set_background(*splash, Color{0, 0, 0, 0});
        (void)splash->set_platform_attribute(WindowAttribute::CornerPreference, kCornerRound);
    }
    if (auto main = app.get_window("main")) {
        set_background(*main, Color{250, 250, 247, 255});
        // Where the page draws its own title bar, the system frame goes.
        if (webshell::platform::pages_draw_title_bar()) (void)main->set_decorations(false);
        (void)main->set_platform_attribute(WindowAttribute::BorderColor, kColorNone);
    }
}

void splash_fallback_timer(webshell::AppHandle app) {
    std::this_thread::sleep_for(kSplashFallbackDelay);
    reveal_main_window(app);
}

webshell::Result<void> setup_app(webshell::AppHandle& app, std::uint16_t port) {
    webshell::AppHandle handle = app;
    style_windows(handle);

    auto child = spawn_sidecar(handle, port);
    if (!child) return webshell::error(child.error());
    // The slot accepts one handle per process, so a second set-up ends here with an error.
    if (!sidecar_child().set(std::move(child).value())) return webshell::error("sidecar 已被初始化");

    try {
        // Detached so that set-up does not wait out the delay; the thread owns its copy of the
        // handle, since the local one ends with this function.
        std::thread(splash_fallback_timer, handle).detach();
    } catch (const std::system_error& e) {
        fatal_stop("failed to spawn thread", e.what());
    }
    return {};
}

}  // namespace korvel
