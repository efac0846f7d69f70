#pragma once

#include <chrono>
#include <cstdint>
#include <utility>

#include "platform/math/Random.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace Velmoran {

/// Helpers on lists and scene nodes.
class Extensions {
public:
    Extensions() = delete;

    /// Fisher–Yates from the back with a generator of its own, seeded from the clock (so the
    /// game's seeded stream is left alone; two calls in the same clock tick shuffle alike). Lists
    /// of 0 or 1 element stay as they are. Any list with size() and operator[] will do.
    template <class List>
    static void Shuffle(List& list) {
        engine::Xoshiro256 generator(ClockSeed());
        ShuffleWith(list, generator);
    }
    /// The same with a given generator (tests pin the draws).
    template <class List>
    static void ShuffleWith(List& list, engine::RandomSource& generator) {
        using std::swap;
        const int n = static_cast<int>(list.size());
        for (int i = n - 1; i >= 1; --i) {
            const int k = engine::Random::Range(generator, 0, i + 1);
            swap(list[k], list[i]);
        }
    }

    /// Requests the destruction of every child's object; they stay present (and children) until
    /// the end of the frame. The component form takes the node of the component's object (a UI
    /// node's rectangle, for one).
    static void ClearAllChild(engine::GameObject& object);
    static void ClearAllChild(engine::Transform& node);
    static void ClearAllChild(engine::Component& nodeComponent);

    static uint64_t ClockSeed() {
        return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
};

}  // namespace Velmoran
