#pragma once
// Page listeners for named events, each delivered through a callback channel.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "webshell/channel.h"

namespace webshell {

class EventBus {
public:
    // `owner` is the listening page's window; `target` a window label whose
    // events are wanted, or "*" for any.
    std::uint64_t listen(std::string owner, std::string event, std::string target, Channel handler);
    void unlisten(const std::string& event, std::uint64_t id);
    // To every listener of `event` whose target is `target` or "*"; to all of
    // them when `target` is absent. Any thread.
    void emit(const std::string& event, const nlohmann::json& payload,
              const std::optional<std::string>& target = std::nullopt);
    // Drops the listeners a closed window's page had made.
    void forget_window(const std::string& owner);

private:
    struct Listener {
        std::uint64_t id;
        std::string event;
        std::string target;
        std::string owner;
        Channel handler;
    };
    std::mutex mutex_;
    std::uint64_t next_id_ = 1;
    std::vector<Listener> listeners_;
};

}  // namespace webshell
