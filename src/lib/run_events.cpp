/*
 * Kills the server's child process on the exit event and ignores every other event.
 */
#include "lib/run_events.h"

#include "lib/sidecar.h"

namespace korvel {

void on_run_event(webshell::AppHandle&, const webshell::RunEvent& event) {
    if (event.kind != webshell::RunEvent::Kind::Exit) return;
    if (auto child = sidecar_child().take()) (void)child->kill();
}

}  // namespace korvel
