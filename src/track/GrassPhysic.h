#pragma once

#include "platform/scene/Behaviour.h"

/// One tuft of grass, answering the tagged colliders under the vehicle models (layer 9). The
/// lawn mower's ("LawnMower") mows it: its scale shrinks to nothing in 0.4 s. Any other tag bends
/// it: a further 50° backwards about its own x axis in 0.4 s, from wherever it stands at that
/// entry, so three entries bend it 150° (turned relative to its current local rotation, never
/// rebuilt from read-back Euler angles, which would swing it back past 90°).
class GrassPhysic : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.4f;
    /// Degrees about local x per entry (negative: the top leans back, toward −z).
    static constexpr float kBendDegrees = -50.0f;
    static constexpr const char* kMowerTag = "LawnMower";

    void OnTriggerEnter(engine::Collider& other) override;
};
