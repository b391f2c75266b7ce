#pragma once
// The bridge between an application page's top frame and the shell. The shell's
// message handler lives in a script world of its own, which only the shell's script
// in the top frame enters: neither a frame's script nor the page's can post to it, so
// nothing a frame posts is ever copied into the shell's process. The page hands its
// messages over with `window.__KORVEL_BRIDGE__.post(text)`, which refuses anything but
// text of a command's size; the shell's script drops anything else that reaches it.
#include <string>

namespace webshell::gtk {

inline constexpr const char* kBridgeHandler = "korvel";
inline constexpr const char* kBridgeWorld = "korvel-bridge";

// For the page's own world: defines `window.__KORVEL_BRIDGE__.post(text)`.
std::string page_bridge_script();

// For the bridge's world: carries what the page's bridge hands over to the handler.
std::string world_bridge_script();

}  // namespace webshell::gtk
