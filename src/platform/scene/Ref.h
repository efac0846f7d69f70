#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/scene/Object.h"

namespace engine {

/// A weak handle to a scene object or component. It reads null once its target is destroyed
/// (at the end of the frame in which Destroy was asked), so a reference kept across a scene
/// load is safe to test and never dangles. Copying is free; nothing is counted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            index = target->SlotIndex();
            gen = target->SlotGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(Object::FromHandle(index, gen)); }
    T* operator->() const {
        T* p = Get();
        assert(p && "used a Ref whose target is gone or was never set");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    /// The target as a U when it is one.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    uint32_t index = 0;
    uint32_t gen = 0;
};

}  // namespace engine
