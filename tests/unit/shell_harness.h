#pragma once
// A headless Korvel for tests, with the real context: `body` runs off the
// loop's thread in place of the set-up hook, while the loop answers calls.
#include <functional>
#include <thread>

#include "app_context.h"
#include "lib/run_app.h"
#include "webshell/app.h"
#include "webshell/headless.h"

namespace korvel::testing {

// Runs `builder` (plugins and handlers as the test assembled them) headless.
inline int run_headless_with(webshell::Builder& builder, std::function<void(webshell::AppHandle&)> body) {
    builder.backend(webshell::BackendKind::Headless)
        .setup([body](webshell::AppHandle& app) -> webshell::Result<void> {
            std::thread([app, body]() mutable {
                body(app);
                app.exit(0);
            }).detach();
            return {};
        });
    auto app = builder.build(std::move(build_app_context(webshell::EmbeddedAssetTable{})).value());
    if (!app) return -1;
    return app->run_until_exit([](webshell::AppHandle&, const webshell::RunEvent&) {});
}

// The shell assembled as at start-up.
inline int run_headless(std::uint16_t port, std::function<void(webshell::AppHandle&)> body) {
    webshell::Builder builder;
    configure_app(builder, port);
    return run_headless_with(builder, std::move(body));
}

}  // namespace korvel::testing
