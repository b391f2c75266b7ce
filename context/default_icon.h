#pragma once
#include "webshell/context.h"

namespace korvel {

// The 32 x 32 RGBA window icon, in the executable's read-only data.
webshell::Icon default_window_icon();

}  // namespace korvel
