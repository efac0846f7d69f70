#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Object.h"

namespace engine {

using ListenerId = uint64_t;

/// A list of listeners that a widget calls (a click, a value change). Listeners run in the
/// order added. A raise walks the list as it was when the raise began: a listener added during
/// it waits for the next raise, one removed during it still runs this once. A member listener
/// whose object is a scene object or component is skipped once that object is destroyed.
template <class... Args>
class UiEvent {
public:
    ListenerId AddListener(std::function<void(Args...)> fn) {
        Entry e;
        e.id = ++lastId;
        e.fn = std::move(fn);
        entries.push_back(std::move(e));
        return lastId;
    }

    /// Calls `(object->*method)(args...)`; remove it again with the same pair.
    template <class T>
    ListenerId AddListener(T* object, void (T::*method)(Args...)) {
        Entry e;
        e.id = ++lastId;
        e.fn = [object, method](Args... args) { (object->*method)(args...); };
        e.object = object;
        e.methodType = &typeid(method);
        static_assert(sizeof(method) <= sizeof(e.methodBytes), "member pointer too large");
        std::memcpy(e.methodBytes.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            const Object* o = object;
            e.slot = o->SlotIndex();
            e.generation = o->SlotGeneration();
        }
        entries.push_back(std::move(e));
        return lastId;
    }

    /// True when a listener was removed.
    bool RemoveListener(ListenerId id) {
        return std::erase_if(entries, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    /// Removes every listener added with this object and member; true when any was.
    template <class T>
    bool RemoveListener(T* object, void (T::*method)(Args...)) {
        std::array<unsigned char, 16> bytes{};
        std::memcpy(bytes.data(), &method, sizeof(method));
        return std::erase_if(entries, [&](const Entry& e) {
                   return e.object == static_cast<const void*>(object) && e.methodType &&
                          *e.methodType == typeid(method) && e.methodBytes == bytes;
               }) > 0;
    }
    void RemoveAllListeners() { entries.clear(); }
    size_t ListenerCount() const { return entries.size(); }

    void Invoke(Args... args) {
        if (entries.empty()) return;
        std::vector<Entry> snapshot = entries;
        for (const Entry& e : snapshot) {
            if (e.slot != 0 && !Object::FromHandle(e.slot, e.generation)) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        std::function<void(Args...)> fn;
        const void* object = nullptr;
        const std::type_info* methodType = nullptr;
        std::array<unsigned char, 16> methodBytes{};
        uint32_t slot = 0;
        uint32_t generation = 0;
    };
    std::vector<Entry> entries;
    ListenerId lastId = 0;
};

}  // namespace engine
