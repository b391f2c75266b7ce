#pragma once
// The program search path for a child process: the usual folders of developer
// tools first, then the shell's own PATH.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace webshell {

// Reads an environment variable; nothing when unset or not valid UTF-8.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

std::optional<std::string> read_env(const std::string& name);

// The Windows folders: USERPROFILE, ProgramData and ProgramFiles based, then PATH.
std::vector<std::string> windows_search_path(const EnvLookup& env);
// The same idea on Linux: HOME based folders, /usr/local/bin, then PATH.
std::vector<std::string> linux_search_path(const EnvLookup& env);

// The search path of this platform, joined with its separator.
std::string search_path(const EnvLookup& env);

}  // namespace webshell
