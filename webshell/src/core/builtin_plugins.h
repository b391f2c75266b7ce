#pragma once
// The web-view shell's own command groups: window, webview, event, resources,
// and the groups the pages do not use (app, image, menu, path, tray). Every
// application the builder makes gets them; the plugins define them.
#include <memory>
#include <vector>

#include "webshell/app.h"

namespace webshell {

std::vector<std::unique_ptr<Plugin>> builtin_plugins();

}  // namespace webshell
