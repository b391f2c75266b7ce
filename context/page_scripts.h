#pragma once
#include <array>
#include <string_view>

namespace korvel {

// The scripts given to every page before its own, in order: core, dialog,
// process, shell, updater.
extern const std::array<std::string_view, 5> kPageScripts;

}  // namespace korvel
