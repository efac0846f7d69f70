#pragma once

#include "platform/scene/Behaviour.h"

/// Ice that the resurfacing machine flattens: while a tagged collider of the machine ("Zamboni",
/// layer 9) is inside the volume, the zone's own node sinks along its local down axis at
/// kSinkSpeed. It never comes back up.
class ZamboniIcePhysic : public engine::Behaviour {
public:
    /// Units per second of contact (game time).
    static constexpr float kSinkSpeed = 0.5f;
    static constexpr const char* kMachineTag = "Zamboni";

    void OnTriggerStay(engine::Collider& other) override;
};
