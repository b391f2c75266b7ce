/*
 * Builds a program search path: fixed tool folders first, then the inherited PATH, so that a
 * search from left to right meets the former first. Variables come in through `env`, which lets
 * either platform's list be built anywhere; search_path picks the list and separator of the
 * platform compiled for.
 */
#include "webshell/search_path.h"

#include <cstdlib>

#include "webshell/text.h"

namespace webshell {
namespace {

std::string join(const std::vector<std::string>& parts, char separator) {
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

}  // namespace

// An unset variable and one that is not valid UTF-8 both give nothing, while one set to empty
// gives an empty string.
std::optional<std::string> read_env(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    std::string text(value);
    if (!is_valid_utf8(text)) return std::nullopt;
    return text;
}

std::vector<std::string> windows_search_path(const EnvLookup& env) {
    std::vector<std::string> list;
    std::string profile = env("USERPROFILE").value_or("");
    std::string program_data = env("ProgramData").value_or("C:\\ProgramData");
    std::string program_files = env("ProgramFiles").value_or("C:\\Program Files");
    if (!profile.empty()) {
        list.push_back(profile + "\\.local\\bin");
        list.push_back(profile + "\\scoop\\shims");
        list.push_back(profile + "\\AppData\\Roaming\\npm");
        list.push_back(profile + "\\AppData\\Roaming\\nvm");
    }
    list.push_back(program_data + "\\chocolatey\\bin");
    list.push_back(program_files + "\\Git\\bin");
    list.push_back(program_files + "\\Git\\cmd");
    list.push_back(program_files + "\\nodejs");
    // Pushed here because list order is search order: these two rank below the machine-wide
    // folders, unlike the profile folders above.
    if (std::string again = env("USERPROFILE").value_or(""); !again.empty()) {
        list.push_back(again + "\\.cargo\\bin");
        list.push_back(again + "\\go\\bin");
    }
    if (auto path = env("PATH"); path && !path->empty()) list.push_back(*path);
    return list;
}

std::vector<std::string> linux_search_path(const EnvLookup& env) {
    std::vector<std::string> list;
    if (std::string home = env("HOME").value_or(""); !home.empty()) {
        list.push_back(home + "/.local/bin");
        list.push_back(home + "/.cargo/bin");
        list.push_back(home + "/go/bin");
    }
    list.push_back("/usr/local/bin");
    // PATH goes in whole, as one entry with its own separators. An empty one is skipped, as it
    // would leave a trailing colon, which stands for the current directory.
    if (auto path = env("PATH"); path && !path->empty()) list.push_back(*path);
    return list;
}

std::string search_path(const EnvLookup& env) {
#ifdef _WIN32
    return join(windows_search_path(env), ';');
#else
    return join(linux_search_path(env), ':');
#endif
}

}  // namespace webshell
