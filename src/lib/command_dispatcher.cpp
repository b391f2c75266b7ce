/*
 * Matches a command by exact name and answers through the call's resolver, or hands the call on
 * for the routed update check. True means the name was taken, even if the answer was a rejection;
 * on false the resolver has not been touched.
 */
#include "lib/command_dispatcher.h"

#include "lib/reveal.h"
#include "lib/run_app.h"
#include "lib/update_check.h"
#include "webshell/text.h"

namespace korvel {

bool command_dispatcher(webshell::AppHandle& app, webshell::Invoke& call) {
    const std::string& name = call.cmd;
    if (name == "splash_done") {
        reveal_main_window(app);
        call.resolver.resolve(nullptr);
    } else if (name == "check_update_routed") {
        check_update_routed(app, call);
    } else if (name == "get_api_port") {
        const auto* port = app.try_state<ApiPort>();
        if (port)
            call.resolver.resolve(port->port);
        else
            call.resolver.reject("state not managed for field `port` on command `get_api_port`");
    } else if (name == "get_data_dir") {
        auto dir = app.app_data_dir();
        // File names need not be valid UTF-8, so the path is repaired before it is sent.
        if (dir)
            call.resolver.resolve(webshell::utf8_repair(dir->string()));
        else
            call.resolver.reject(dir.error());
    } else {
        return false;
    }
    return true;
}

}  // namespace korvel
