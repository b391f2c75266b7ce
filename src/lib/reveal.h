#pragma once
#include "webshell/app.h"

namespace korvel {

// The one switch from the splash window to the main window: the first call
// closes "splash" and shows and focuses "main"; later calls do nothing.
void reveal_main_window(const webshell::AppHandle& app);

}  // namespace korvel
