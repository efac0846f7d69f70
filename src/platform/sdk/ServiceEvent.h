#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A callback list of an outside service (an SDK's "ad loaded" event). Handlers run in the order
/// added; a raise walks the list as it was when it began, so a handler may add or remove handlers
/// (its own included) without disturbing it. Main thread only.
template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    /// Returns the id to remove it with.
    Id Add(Handler handler) {
        handlers.push_back({++lastId, std::move(handler)});
        return lastId;
    }
    /// Removing an id that is not there changes nothing.
    void Remove(Id id) {
        std::erase_if(handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Raise(Args... args) const {
        if (handlers.empty()) return;
        const std::vector<Entry> walked = handlers;
        for (const Entry& e : walked) e.handler(args...);
    }
    size_t Count() const { return handlers.size(); }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers;
    Id lastId = 0;
};

}  // namespace engine
