#pragma once
#include "webshell/app.h"

namespace korvel {

// The run-event callback of the event loop.
void on_run_event(webshell::AppHandle& app, const webshell::RunEvent& event);

}  // namespace korvel
