#pragma once
#include <filesystem>
#include <string>

#include "webshell/result.h"

namespace webshell {

// The user's application data folder joined with the identifier:
// $XDG_DATA_HOME/<id>, else $HOME/.local/share/<id>.
Result<std::filesystem::path> application_data_dir(const std::string& identifier);

}  // namespace webshell
