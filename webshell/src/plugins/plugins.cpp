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


}  // namespace webshell::plugins
