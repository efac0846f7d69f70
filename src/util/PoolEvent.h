#pragma once

#include "core/Event.h"

namespace engine {
class GameObject;
}

/// The one event over which pooled objects hand themselves back.
class PoolEvent {
public:
    PoolEvent() = delete;

    /// An object that has become free again (already on its way to inactive).
    static Event<engine::GameObject*> RevertPool;
};
