#pragma once
#include <chrono>
#include <cstdint>

#include "webshell/app.h"

namespace korvel {

inline constexpr std::chrono::seconds kSplashFallbackDelay{20};

// The set-up hook: styles both windows, starts the server, keeps its handle
// for the kill at exit, and starts the splash fallback timer.
webshell::Result<void> setup_app(webshell::AppHandle& app, std::uint16_t port);

// Background colours of both windows and their web views, the main window's
// frame, and the Windows-only window attributes (errors ignored).
void style_windows(const webshell::AppHandle& app);

// Waits out the fallback delay, then switches to the main window.
void splash_fallback_timer(webshell::AppHandle app);

}  // namespace korvel
