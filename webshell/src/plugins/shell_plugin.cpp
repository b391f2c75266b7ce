// The "shell" plugin's page commands. Opening an address is allowed for web and
// mail addresses only; running programs needs a program scope, and the
// application configures none, so pages cannot start programs.
#include <algorithm>
#include <cctype>

#include "core/app_core.h"
#include "plugins/command_table.h"
#include "webshell/plugins.h"

namespace webshell::plugins {
namespace {

bool openable(const std::string& address) {
    std::string lower(address);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

void refuse_program(AppHandle&, Invoke& call) {
    call.resolver.reject("no program may be run: the shell has no program scope");
}

}  // namespace

std::unique_ptr<Plugin> shell() {
    return std::make_unique<CommandTablePlugin>(
        "shell",
        std::map<std::string, CommandFn>{
            {"open",
             [](AppHandle& app, Invoke& call) {
                 std::string address = string_arg(call, "path");
                 if (!openable(address)) {
                     call.resolver.reject("only http, https and mailto addresses can be opened");
                     return;
                 }
                 auto opened = AppCore::of(app).backend->open_uri(address);
                 if (opened)
                     call.resolver.resolve(nullptr);
                 else
                     call.resolver.reject(opened.error());
             }},
            {"execute", refuse_program},
            {"spawn", refuse_program},
            {"kill", refuse_program},
            {"stdin_write", refuse_program},
        });
}

}  // namespace webshell::plugins
