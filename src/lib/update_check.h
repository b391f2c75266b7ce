#pragma once
#include "webshell/app.h"

namespace korvel {

// The update check with the mirror first or last, answered from the worker pool.
void check_update_routed(const webshell::AppHandle& app, webshell::Invoke& call);

}  // namespace korvel
