/*
 * Lets a page end or restart the application, answering the call before the app is told to act.
 */
#include "plugins/command_table.h"
#include "webshell/plugins.h"

namespace webshell::plugins {

std::unique_ptr<Plugin> process() {
    return std::make_unique<CommandTablePlugin>(
        "process",
        std::map<std::string, CommandFn>{
            {"exit",
             [](AppHandle& app, Invoke& call) {
                 auto code = call.args.find("code");
                 // A missing, fractional or non-numeric code exits with 0.
                 int value = code != call.args.end() && code->is_number_integer() ? code->get<int>() : 0;
                 // Resolved first, since the process may be gone once exit is under way.
                 call.resolver.resolve(nullptr);
                 app.exit(value);
             }},
            {"restart",
             [](AppHandle& app, Invoke& call) {
                 call.resolver.resolve(nullptr);
                 app.restart();
             }},
        });
}

}  // namespace webshell::plugins
