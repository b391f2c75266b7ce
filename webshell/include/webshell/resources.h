#pragma once
// The resource table of one web view: objects a command hands to the page by
// an id (`rid`), such as a found release that a later download refers to.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace webshell {

class ResourceTable {
public:
    template <class T>
    std::uint32_t add(std::shared_ptr<T> resource) {
        std::lock_guard lock(mutex_);
        std::uint32_t rid = next_++;
        entries_.emplace(rid, Entry{typeid(T), std::move(resource)});
        return rid;
    }

    // The resource under `rid` when it holds a T; null otherwise.
    template <class T>
    std::shared_ptr<T> get(std::uint32_t rid) const {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(rid);
        if (it == entries_.end() || it->second.type != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(it->second.value);
    }

    bool close(std::uint32_t rid) {
        std::lock_guard lock(mutex_);
        return entries_.erase(rid) > 0;
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    mutable std::mutex mutex_;
    std::uint32_t next_ = 1;
    std::map<std::uint32_t, Entry> entries_;
};

}  // namespace webshell
