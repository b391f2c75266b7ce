#pragma once
#include <cstdint>

#include "webshell/result.h"

namespace korvel {

// Binds "127.0.0.1:0", reads the port the system chose and closes the listener.
webshell::Result<std::uint16_t> pick_free_port();

}  // namespace korvel
