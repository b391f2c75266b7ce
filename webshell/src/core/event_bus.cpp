/*
 * Keeps the pages' event listeners and sends each event to those that match by name and target.
 * One mutex guards the list and the id counter.
 */
#include "core/event_bus.h"

namespace webshell {

std::uint64_t EventBus::listen(std::string owner, std::string event, std::string target, Channel handler) {
    std::lock_guard lock(mutex_);
    std::uint64_t id = next_id_++;
    listeners_.push_back({id, std::move(event), std::move(target), std::move(owner), std::move(handler)});
    return id;
}

void EventBus::unlisten(const std::string& event, std::uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [&](const Listener& l) { return l.id == id && l.event == event; });
}

void EventBus::emit(const std::string& event, const nlohmann::json& payload,
                    const std::optional<std::string>& target) {
    // Channels are copied so that sending happens outside the lock; a listener removed meanwhile
    // may still get this event.
    std::vector<std::pair<std::uint64_t, Channel>> receivers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& l : listeners_)
            if (l.event == event && (!target || l.target == "*" || l.target == *target))
                receivers.emplace_back(l.id, l.handler);
    }
    for (const auto& [id, channel] : receivers)
        channel.send({{"event", event}, {"id", id}, {"payload", payload}});
}

// Goes by owner, not target: a listener in another window that targets this one stays.
void EventBus::forget_window(const std::string& owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner; });
}

}  // namespace webshell
