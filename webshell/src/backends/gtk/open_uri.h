#pragma once
#include <string>

#include "webshell/result.h"

namespace webshell::gtk {

// Hands an address to the desktop's default handler for its scheme.
Result<void> open_with_default_handler(const std::string& uri);

}  // namespace webshell::gtk
