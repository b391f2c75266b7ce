#pragma once
// The bridge between an application page's top frame and the shell. The
// message handler itself is reachable from every frame of a page, so the
// script given to the top frame holds a secret that it puts in front of each
// message; frames cannot read it, and messages without it are dropped.
#include <optional>
#include <string>
#include <string_view>

#include "webshell/result.h"

namespace webshell::gtk {

inline constexpr const char* kBridgeHandler = "korvel";

// A fresh secret: 32 hexadecimal digits from the system's random source.
Result<std::string> new_bridge_secret();

// The script that defines `window.__KORVEL_BRIDGE__.post(text)` for the page.
std::string bridge_script(std::string_view secret);

// The message without its secret, or nothing when it does not carry `secret`.
std::optional<std::string_view> message_behind_secret(std::string_view message, std::string_view secret);

}  // namespace webshell::gtk
