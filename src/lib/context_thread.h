#pragma once
#include "app_context.h"
#include "webshell/result.h"

namespace korvel {

inline constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;

// Runs `build_context_on_thread` on a named thread with an 8 MiB stack and
// waits for it. The outer result fails when the thread cannot be started; the
// inner one carries the context build's own outcome.
webshell::Result<webshell::Result<webshell::Context>> build_context_on_big_stack(
    webshell::EmbeddedAssetTable assets, ContextInputs inputs);

}  // namespace korvel
