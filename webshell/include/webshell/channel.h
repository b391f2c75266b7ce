#pragma once
// A callback channel that a page passes inside a command's arguments
// (`new __KORVEL__.core.Channel()`); the native side sends it ordered messages.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "webshell/ipc.h"

namespace webshell {

class Channel {
public:
    // The channel an argument names ("__CHANNEL__:<id>"), bound to the calling page.
    static std::optional<Channel> from_argument(const Invoke& call, const nlohmann::json& argument);

    // Delivered to the page's handler in the order sent. Any thread.
    void send(const nlohmann::json& message) const;
    std::uint64_t id() const { return id_; }

private:
    Channel(std::uint64_t id, std::function<void(std::string)> run_in_page);
    std::uint64_t id_;
    std::function<void(std::string)> run_in_page_;
    std::shared_ptr<std::atomic<std::uint64_t>> next_index_;
};

}  // namespace webshell
