/*
 * Starts a program with its three standard streams on pipes and turns its output and its end into
 * events. Command::spawn launches the process and three threads: one reader each for stdout and
 * stderr, and a waiter that joins the readers, reaps the child and reports how it ended. They all
 * send through one EventChannel, so a receiver that does not call recv holds the readers back, and
 * a child that keeps writing blocks once its pipe is full. Child and the waiter share ChildState,
 * which holds the pid and the write end of stdin.
 */
#include "webshell/child_process.h"

#include "core/line_splitter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

extern char** environ;

namespace webshell {

// A channel that holds at most one pending event: senders wait while it is full.
struct EventChannel {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<CommandEvent> slot;
    // At 0 with an empty slot, recv reports the end of the stream.
    int senders = 0;
    bool receiver_gone = false;

    // Blocks while the slot is full. False means the receiver is gone and the event was dropped,
    // which tells a reader to stop.
    bool send(CommandEvent event) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !slot || receiver_gone; });
        if (receiver_gone) return false;
        slot = std::move(event);
        // Senders and the receiver wait on the same condition, so waking just one could pick
        // another sender and leave the receiver asleep.
        changed.notify_all();
        return true;
    }
    void sender_done() {
        std::lock_guard lock(mutex);
        --senders;
        changed.notify_all();
    }
};

EventReceiver::EventReceiver(std::shared_ptr<EventChannel> channel) : channel_(std::move(channel)) {}

EventReceiver::~EventReceiver() {
    // A moved-from receiver has no channel left to close.
    if (!channel_) return;
    std::lock_guard lock(channel_->mutex);
    // Wakes senders blocked on a full slot; without this their threads would wait forever.
    channel_->receiver_gone = true;
    channel_->changed.notify_all();
}

std::optional<CommandEvent> EventReceiver::recv() {
    std::unique_lock lock(channel_->mutex);
    channel_->changed.wait(lock, [&] { return channel_->slot || channel_->senders == 0; });
    // The slot decides, not the sender count, so an event left by the last sender is still
    // delivered.
    if (!channel_->slot) return std::nullopt;
    auto event = std::move(channel_->slot);
    // Moving out of an optional leaves it engaged, so without the reset senders would still see a
    // full slot.
    channel_->slot.reset();
    channel_->changed.notify_all();
    return event;
}

struct ChildState {
    pid_t pid = -1;
    int stdin_fd = -1;
    std::mutex mutex;
    bool reaped = false;  // once waited for, the pid may belong to someone else

    ~ChildState() {
        if (stdin_fd >= 0) ::close(stdin_fd);
    }
};

Child::Child(std::shared_ptr<ChildState> state) : state_(std::move(state)) {}

int Child::pid() const { return state_->pid; }

// A child that has been reaped, or that the system no longer knows (ESRCH), counts as success.
Result<void> Child::kill() const {
    std::lock_guard lock(state_->mutex);
    if (state_->reaped) return {};
    if (::kill(state_->pid, SIGKILL) != 0 && errno != ESRCH) return error(std::strerror(errno));
    return {};
}

// A write may take only part of the bytes, so the loop drops what was taken and offers the rest.
// It blocks while the pipe is full, and after an error earlier bytes may already have been passed
// on.
Result<void> Child::write(std::string_view bytes) const {
    while (!bytes.empty()) {
        ssize_t n = ::write(state_->stdin_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return error(std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

Result<std::filesystem::path> sidecar_path(const std::filesystem::path& executable,
                                           std::string_view name, bool windows) {
    std::filesystem::path folder = executable.parent_path();
    if (folder.empty()) return error("the executable path has no parent folder");
    // A program in a "deps" folder looks one level up: "/a/deps/app" with the name "tool" gives
    // "/a/tool", or "/a/tool.exe" when windows is true.
    if (folder.filename() == "deps") folder = folder.parent_path();
    std::filesystem::path program = folder / std::string(name);
    if (windows && program.extension() != ".exe") program += ".exe";
    return program;
}

Command::Command(std::filesystem::path program) : program_(std::move(program)) {}

Result<Command> Command::sidecar(std::string_view name) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return error("cannot read the current executable path: " + ec.message());
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    auto path = sidecar_path(self, name, windows);
    if (!path) return Error{path.error()};
    return Command(std::move(path).value());
}

Command& Command::env(std::string name, std::string value) {
    env_.emplace_back(std::move(name), std::move(value));
    return *this;
}

namespace {

struct Pipe {
    int read = -1, write = -1;
    ~Pipe() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
    bool open() {
        int fds[2];
        // Close-on-exec keeps these ends out of programs started from other threads; the copies
        // made by dup2 in spawn do not inherit the flag.
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    // Gives the descriptor to the caller and leaves -1 behind, so the destructor does not close
    // it.
    int release_read() { return std::exchange(read, -1); }
    int release_write() { return std::exchange(write, -1); }
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

// A child starts clean: every signal at its default action (the shell ignores
// SIGPIPE, which a child's pipelines need), none blocked.
struct SpawnAttributes {
    posix_spawnattr_t attributes;
    SpawnAttributes() {
        posix_spawnattr_init(&attributes);
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setsigmask(&attributes, &none);
        // Without these flags posix_spawn ignores both signal sets.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

// The variables the shell set for itself alone (set_env_for_shell_only).
std::vector<std::string>& shell_only_names() {
    static std::vector<std::string> names;
    return names;
}

// The shell's environment, without what it set for itself alone, with the command's
// variables set or replaced.
std::vector<std::string> child_environment(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> entries;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        auto eq = entry.find('=');
        std::string_view name = entry.substr(0, eq);
        bool replaced = std::ranges::find(shell_only_names(), name) != shell_only_names().end();
        for (const auto& o : overrides) replaced |= o.first == name;
        if (!replaced) entries.emplace_back(entry);
    }
    for (const auto& [name, value] : overrides) {
        // Inherited entries of this name were skipped above, so this removes an earlier override
        // and the last value set wins. Comparing up to the "=" keeps "PATH_X" when "PATH" is
        // replaced.
        std::erase_if(entries, [&](const std::string& s) { return s.compare(0, name.size() + 1, name + "=") == 0; });
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// Owns fd and closes it at the end. Runs on its own thread until the output ends, a read fails or
// the receiver goes away.
void read_lines(int fd, CommandEvent::Kind kind, std::shared_ptr<EventChannel> channel) {
    LineSplitter lines;
    char chunk[8192];
    bool open = true;
    auto send = [&](OutputLine line) {
        if (!channel->send({kind, std::move(line.bytes), {}, {}, line.cut})) open = false;
    };
    while (open) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            channel->send({CommandEvent::Kind::Error, std::strerror(errno), {}, {}});
            break;
        }
        if (n == 0) break;
        for (auto& line : lines.push(std::string_view(chunk, static_cast<size_t>(n))))
            if (open) send(std::move(line));
    }
    // What the splitter still holds when the output ends goes out as a last line.
    if (auto rest = lines.finish(); open && rest) send(std::move(*rest));
    ::close(fd);
}

}  // namespace

void set_env_for_shell_only(const std::string& name, const std::string& value) {
    // A variable that is already set keeps its value and is still passed on to children.
    if (::getenv(name.c_str())) return;
    ::setenv(name.c_str(), value.c_str(), 1);
    shell_only_names().push_back(name);
}

Result<std::pair<EventReceiver, Child>> Command::spawn() const {
    Pipe in, out, err;
    if (!in.open() || !out.open() || !err.open()) return error(std::strerror(errno));
    SpawnActions spawn;
    posix_spawn_file_actions_adddup2(&spawn.actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&spawn.actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&spawn.actions, err.write, 2);
    // Only the three streams: whatever else the shell holds stays with the shell.
    posix_spawn_file_actions_addclosefrom_np(&spawn.actions, 3);
    SpawnAttributes attributes;

    auto env_entries = child_environment(env_);
    // These pointers refer to the strings in env_entries, which must not change before posix_spawn
    // returns.
    std::vector<char*> envp;
    for (auto& e : env_entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = program_.string();
    char* argv[] = {program.data(), nullptr};

    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &spawn.actions, &attributes.attributes, argv, envp.data());
    // posix_spawn returns the error number itself, so errno is not used. The Pipe destructors
    // close all six ends on this path.
    if (rc != 0) return error(std::strerror(rc) + std::string(" (") + program + ")");

    auto state = std::make_shared<ChildState>();
    state->pid = pid;
    // Only the shell's ends are released. The child's ends close with the Pipe objects on return;
    // if out.write stayed open here, the reader would never see the end of the output.
    state->stdin_fd = in.release_write();
    auto channel = std::make_shared<EventChannel>();
    channel->senders = 1;  // the waiter; it sends the termination once both readers are done

    int out_fd = out.release_read(), err_fd = err.release_read();
    std::thread out_reader(read_lines, out_fd, CommandEvent::Kind::Stdout, channel);
    std::thread err_reader(read_lines, err_fd, CommandEvent::Kind::Stderr, channel);
    std::thread([state, channel, out_reader = std::move(out_reader), err_reader = std::move(err_reader)]() mutable {
        // Joining first puts every output event ahead of the termination. A grandchild that keeps
        // stdout or stderr open therefore delays it, even when the child itself has exited.
        out_reader.join();
        err_reader.join();
        int status = 0;
        pid_t waited;
        do {
            waited = ::waitpid(state->pid, &status, 0);
        } while (waited < 0 && errno == EINTR);
        {
            std::lock_guard lock(state->mutex);
            state->reaped = true;
        }
        if (waited < 0) {
            channel->send({CommandEvent::Kind::Error, std::strerror(errno), {}, {}});
        } else {
            CommandEvent done{CommandEvent::Kind::Terminated, {}, {}, {}};
            // An exit with 3 sets code to 3 and leaves signal empty; a death by SIGKILL sets
            // signal to 9 and leaves code empty.
            if (WIFEXITED(status)) done.code = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) done.signal = WTERMSIG(status);
            channel->send(std::move(done));
        }
        // Comes after the last send, so recv hands out that event first and then reports the end.
        channel->sender_done();
    }).detach();
    return std::pair<EventReceiver, Child>{EventReceiver(channel), Child(state)};
}

}  // namespace webshell
