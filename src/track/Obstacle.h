#pragma once

#include <vector>

#include "core/Event.h"
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Platform;
class VehicleSystem;
namespace engine {
class Rigidbody;
}

/// A barrier (boulders, hay bales) that holds the player's racer unless it drives its platform's
/// optimal kind, which smashes through. Each physics step the player's racer is inside the volume:
/// on a wrong kind it is held (speed multiplier 0, body drag kHoldDrag), again every step, until
/// the player switches; on the optimal kind the obstacle breaks for good: multiplier back to 1,
/// drag 0, the pieces turned loose for physics to knock away, the whole obstacle removed
/// kRemoveSeconds later. The opponent passes through without effect.
class Obstacle : public engine::Behaviour {
public:
    static constexpr float kHoldDrag = 20.0f;
    /// Raised at each smash with the obstacle's place, for the look of it (the camera's shake, a
    /// burst). Unnamed: it never shows in a run's trace.
    static inline Event<engine::Vec3> Smashed;

    /// Game seconds between the smash and the removal of the obstacle's object.
    static constexpr float kRemoveSeconds = 5.0f;

    /// Whose optimal kind may pass.
    engine::Ref<Platform> platform;
    /// The pieces: kinematic until smashed.
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    /// Smashed.
    bool stay = false;
    /// The last racer seen inside.
    engine::Ref<VehicleSystem> vehicle;

    void OnTriggerStay(engine::Collider& other) override;

private:
    void Smash(VehicleSystem& racer);
};
