#pragma once
#include "webshell/app.h"

namespace korvel {

// Takes the shell's own commands; false for any other name.
bool command_dispatcher(webshell::AppHandle& app, webshell::Invoke& call);

}  // namespace korvel
