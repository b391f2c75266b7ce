#include "webshell/plugins.h"

#include <string>

namespace webshell::plugins {
namespace {

// A plugin that is registered under its name; its commands are added as they are built.
class NamedPlugin final : public Plugin {
public:
    explicit NamedPlugin(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace

std::unique_ptr<Plugin> shell() { return std::make_unique<NamedPlugin>("shell"); }
std::unique_ptr<Plugin> process() { return std::make_unique<NamedPlugin>("process"); }
std::unique_ptr<Plugin> updater() { return std::make_unique<NamedPlugin>("updater"); }
std::unique_ptr<Plugin> dialog() { return std::make_unique<NamedPlugin>("dialog"); }

}  // namespace webshell::plugins
