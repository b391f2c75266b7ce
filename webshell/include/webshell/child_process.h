#pragma once
// Child processes of the "shell" plugin: a command with its environment, three
// pipes, output as line events (bounded in length) over a channel that holds one pending event,
// one termination event after all output, and kill.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "webshell/result.h"

namespace webshell {

struct CommandEvent {
    enum class Kind { Stderr, Stdout, Error, Terminated };
    Kind kind;
    std::string bytes;          // one line, terminator kept (Stdout, Stderr); the text (Error)
    std::optional<int> code;    // Terminated
    std::optional<int> signal;  // Terminated
    bool cut = false;           // Stdout, Stderr: the line was too long, only its start is here
};

struct EventChannel;

// The receiving end. recv() waits for the next event; nothing once every sender is gone.
class EventReceiver {
public:
    explicit EventReceiver(std::shared_ptr<EventChannel> channel);
    EventReceiver(EventReceiver&&) noexcept = default;
    EventReceiver& operator=(EventReceiver&&) noexcept = default;
    ~EventReceiver();
    std::optional<CommandEvent> recv();

private:
    std::shared_ptr<EventChannel> channel_;
};

struct ChildState;

// A running child. Dropping it leaves the process running; kill() ends it.
class Child {
public:
    explicit Child(std::shared_ptr<ChildState> state);
    int pid() const;
    // Forcibly ends the process; no effect once it has ended.
    Result<void> kill() const;
    Result<void> write(std::string_view bytes) const;

private:
    std::shared_ptr<ChildState> state_;
};

class Command {
public:
    explicit Command(std::filesystem::path program);
    // The executable `name` beside the shell's own executable (its parent folder
    // when that is "deps"). The file is not looked at.
    static Result<Command> sidecar(std::string_view name);

    Command& env(std::string name, std::string value);
    const std::filesystem::path& program() const { return program_; }
    const std::vector<std::pair<std::string, std::string>>& env_overrides() const { return env_; }

    Result<std::pair<EventReceiver, Child>> spawn() const;

private:
    std::filesystem::path program_;
    std::vector<std::pair<std::string, std::string>> env_;
};

// Sets an environment variable for the shell and the web engine's processes, which inherit
// it, unless it is set already: then the user's value stays and reaches every child as before.
// A value set this way is left out of the environment of the programs a Command starts (the
// server, the commands it runs and the terminal's shell). Called before any child starts.
void set_env_for_shell_only(const std::string& name, const std::string& value);

// Where a sidecar called `name` lies for an executable at `executable`.
Result<std::filesystem::path> sidecar_path(const std::filesystem::path& executable,
                                           std::string_view name, bool windows);

}  // namespace webshell
