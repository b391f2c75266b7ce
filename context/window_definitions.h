#pragma once
#include "webshell/window.h"

namespace korvel {

// The application window, shown by the shell once the server is ready.
webshell::WindowConfig main_window_definition();
// The small start-up window shown while the server starts.
webshell::WindowConfig splash_window_definition();

}  // namespace korvel
