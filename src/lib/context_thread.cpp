/*
 * Builds the context on a thread with a larger stack and moves the outcome back to the caller.
 */
#include "lib/context_thread.h"

#include <optional>

#include "webshell/platform.h"

namespace korvel {

webshell::Result<webshell::Result<webshell::Context>> build_context_on_big_stack(
    webshell::EmbeddedAssetTable assets, ContextInputs inputs) {
    std::optional<webshell::Result<webshell::Context>> outcome;
    auto ran = webshell::platform::run_on_thread("app-context", kContextThreadStack,
                                                 [&] { outcome.emplace(build_context_on_thread(assets, inputs)); });
    // When the thread did not start, outcome is still empty and must not be dereferenced.
    if (!ran) return webshell::error(ran.error());
    return std::move(*outcome);
}

}  // namespace korvel
