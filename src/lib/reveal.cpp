#include "lib/reveal.h"

#include <atomic>

namespace korvel {
namespace {
std::atomic<bool> main_revealed{false};
}

void reveal_main_window(const webshell::AppHandle& app) {
    if (main_revealed.exchange(true)) return;
    if (auto splash = app.get_window("splash")) (void)splash->close();
    if (auto main = app.get_window("main")) {
        (void)main->show();
        (void)main->set_focus();
    }
}

}  // namespace korvel
