#pragma once
// The platform plugins the shell registers, each under its plugin name.
#include <memory>

#include "webshell/app.h"

namespace webshell::plugins {

std::unique_ptr<Plugin> shell();    // child processes and opening addresses
std::unique_ptr<Plugin> process();  // exit and restart
std::unique_ptr<Plugin> updater();  // release checks, download and install
std::unique_ptr<Plugin> dialog();   // native message, open and save dialogs

}  // namespace webshell::plugins
