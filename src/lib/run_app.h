#pragma once
#include <cstdint>

namespace korvel {

// The local server's loopback port, chosen once at start-up.
struct ApiPort {
    std::uint16_t port;
};

void app_main();

// The start-up routine: port, plugins, state, handlers, context, then the loop.
[[noreturn]] void run_app();

}  // namespace korvel
