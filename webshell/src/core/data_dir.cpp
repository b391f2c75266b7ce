/*
 * Works out the folder for an application's data from the environment, without creating it.
 */
#include "core/data_dir.h"

#include <cstdlib>

namespace webshell {

Result<std::filesystem::path> application_data_dir(const std::string& identifier) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is treated as unset.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / identifier;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return error("unknown path: neither XDG_DATA_HOME nor HOME is set");
    return std::filesystem::path(home) / ".local" / "share" / identifier;
}

}  // namespace webshell
