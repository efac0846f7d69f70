#pragma once

#include "platform/scene/Behaviour.h"

/// A volume under a gap or deep water. The player's racer falling into it loses the level at
/// once (LevelManagerLose); the opponent's is put back kRescueHeight above the area's own height,
/// at its own x and z, and races on (keeping the velocity it had).
class FailArea : public engine::Behaviour {
public:
    /// Units above the fail area's origin.
    static constexpr float kRescueHeight = 10.0f;

    void OnTriggerEnter(engine::Collider& other) override;
};
