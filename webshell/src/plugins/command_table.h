#pragma once
// A plugin made of named commands. Every command name reaches it (the access
// check has already decided); names without a handler answer "not implemented".
#include <functional>
#include <map>
#include <string>

#include "webshell/app.h"

namespace webshell::plugins {

using CommandFn = std::function<void(AppHandle& app, Invoke& call)>;

class CommandTablePlugin : public Plugin {
public:
    CommandTablePlugin(std::string name, std::map<std::string, CommandFn> commands)
        : name_(std::move(name)), commands_(std::move(commands)) {}

    std::string name() const override { return name_; }

    bool handle(AppHandle& app, Invoke& call, const std::string& command) override {
        auto it = commands_.find(command);
        if (it == commands_.end())
            call.resolver.reject(call.cmd + " is not implemented in this shell");
        else
            it->second(app, call);
        return true;
    }

private:
    std::string name_;
    std::map<std::string, CommandFn> commands_;
};

// The string argument `key`, or `fallback` when it is absent.
std::string string_arg(const Invoke& call, const char* key, const std::string& fallback = "");

// The window a call targets: its `label` argument, else the calling window.
std::string target_label(const Invoke& call);

}  // namespace webshell::plugins
