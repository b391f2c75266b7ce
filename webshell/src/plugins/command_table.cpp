/*
 * Reads string arguments of a plugin call, treating one of the wrong type as absent; an empty
 * label is kept as given.
 */
#include "plugins/command_table.h"

namespace webshell::plugins {

std::string string_arg(const Invoke& call, const char* key, const std::string& fallback) {
    auto it = call.args.find(key);
    if (it == call.args.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

std::string target_label(const Invoke& call) { return string_arg(call, "label", call.window_label); }

}  // namespace webshell::plugins
