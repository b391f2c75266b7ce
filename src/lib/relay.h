#pragma once
#include <string>
#include <string_view>

#include "webshell/app.h"
#include "webshell/child_process.h"

namespace korvel {

// Whether a line of the server's standard output says it is ready: "READY"
// after any leading Unicode white space.
bool is_ready_line(std::string_view text);

// An output line as it is relayed: bad bytes replaced, a cut noted.
std::string relayed_text(const webshell::CommandEvent& line);

// How a termination is written after "[sidecar] terminated: ".
std::string describe_termination(const webshell::CommandEvent& event);

// Copies the server's output to the shell's own streams with a prefix and
// switches to the main window on readiness or termination.
void relay_sidecar_output(webshell::AppHandle app, webshell::EventReceiver events);

}  // namespace korvel
