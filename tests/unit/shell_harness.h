#pragma once
// A headless Korvel for tests: the shell assembled as at start-up, with the
// real context, and `body` run in place of the set-up hook.
#include <functional>

#include "app_context.h"
#include "lib/run_app.h"
#include "webshell/app.h"
#include "webshell/headless.h"

namespace korvel::testing {

inline int run_headless(std::uint16_t port, std::function<void(webshell::AppHandle&)> body) {
    webshell::Builder builder;
    configure_app(builder, port);
    builder.backend(webshell::BackendKind::Headless)
        .setup([body](webshell::AppHandle& app) -> webshell::Result<void> {
            // Let the loop run while the body waits for answers.
            std::thread([app, body]() mutable {
                body(app);
                app.exit(0);
            }).detach();
            return {};
        });
    auto app = builder.build(std::move(build_app_context(webshell::EmbeddedAssetTable{})).value());
    return app->run_until_exit([](webshell::AppHandle&, const webshell::RunEvent&) {});
}

}  // namespace korvel::testing
