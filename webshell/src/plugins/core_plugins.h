#pragma once
// The web-view shell's own command groups: window, webview, event, resources,
// and the groups the pages do not use (app, image, menu, path, tray).
#include <memory>
#include <vector>

#include "webshell/app.h"

namespace webshell::plugins {

std::vector<std::unique_ptr<Plugin>> core_plugins();

}  // namespace webshell::plugins
