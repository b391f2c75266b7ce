#include "lib/reveal.h"

#include <atomic>

namespace korvel {
namespace {
std::atomic<bool> main_revealed{false};

void switch_windows(const webshell::AppHandle& app) {
    if (auto splash = app.get_window("splash")) (void)splash->close();
    if (auto main = app.get_window("main")) {
        (void)main->show();
        (void)main->set_focus();
    }
}
}  // namespace

void reveal_main_window(const webshell::AppHandle& app) {
    if (main_revealed.exchange(true)) return;
    // One trip to the main thread for the whole switch, rather than one per window call.
    (void)app.run_on_main([&app] { switch_windows(app); });
}

}  // namespace korvel
