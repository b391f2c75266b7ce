#include "lib/run_app.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "embedded_assets.h"
#include "lib/command_dispatcher.h"
#include "lib/context_thread.h"
#include "lib/fatal.h"
#include "lib/run_events.h"
#include "lib/setup_app.h"
#include "lib/update_check.h"
#include "webshell/app.h"
#include "webshell/platform.h"
#include "webshell/plugins.h"

namespace korvel {
namespace {

ContextInputs context_inputs() {
    ContextInputs inputs;
#ifdef KORVEL_TEST_HOOKS
    // Test builds only: make the context build fail on its thread.
    if (std::getenv("KORVEL_TEST_BAD_VERSION")) inputs.version = "not-a-version";
#endif
    return inputs;
}

#ifdef KORVEL_TEST_HOOKS
// Test builds only: one more script, read from the file KORVEL_TEST_PAGE_SCRIPT,
// runs in every page after the shell's own, so a test can act as a page.
void add_test_page_script(webshell::Context& context) {
    const char* file = std::getenv("KORVEL_TEST_PAGE_SCRIPT");
    if (!file) return;
    std::ifstream in(file);
    static const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static std::vector<std::string_view> scripts(context.api_scripts.begin(), context.api_scripts.end());
    scripts.push_back(text);
    context.api_scripts = scripts;
}
#endif

}  // namespace

void configure_app(webshell::Builder& builder, std::uint16_t port) {
    builder.plugin(webshell::plugins::shell())
        .plugin(webshell::plugins::process())
        .plugin(updater_plugin())
        .plugin(webshell::plugins::dialog())
        .manage(ApiPort{port})
        .invoke_handler(command_dispatcher)
        .setup([port](webshell::AppHandle& app) { return setup_app(app, port); });
}

void app_main() { run_app(); }

void run_app() {
    // The relay writes to standard streams that a parent may have closed:
    // such a write fails, and must not end the shell.
    std::signal(SIGPIPE, SIG_IGN);
    // Whatever this process was started with stays here, across a restart too.
    if (auto kept = webshell::platform::keep_descriptors_from_children(); !kept)
        std::fprintf(stderr, "%s\n", kept.error().c_str());
    auto port = webshell::platform::free_loopback_port();
    if (!port) fatal_stop("无法分配空闲端口", port.error());

    webshell::Builder builder;
    configure_app(builder, *port);

    auto built = build_context_on_big_stack(embedded_asset_table(), context_inputs());
    if (!built) fatal_stop("unable to create thread with 8MiB stack", built.error());
    auto& context = built.value();
    if (!context) {
        std::fprintf(stderr, "webshell: the generated application context failed during creation: %s\n",
                     context.error().c_str());
        std::fflush(stderr);
        std::_Exit(101);
    }

#ifdef KORVEL_TEST_HOOKS
    add_test_page_script(context.value());
#endif
    auto app = builder.build(std::move(context).value());
    if (!app) fatal_stop("error while building the webshell application", app.error());
    app->run(on_run_event);
}

}  // namespace korvel
