#pragma once
#include <cstdint>

#include "webshell/app.h"

namespace korvel {

// The local server's loopback port, chosen once at start-up.
struct ApiPort {
    std::uint16_t port;
};

// The application as the start-up routine assembles it: the four plugins in
// order, the port as shared state, the command handler and the set-up hook.
void configure_app(webshell::Builder& builder, std::uint16_t port);

void app_main();

// The start-up routine: port, plugins, state, handlers, context, then the loop.
[[noreturn]] void run_app();

}  // namespace korvel
