#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class VehicleSystem;

/// Puts a racer that sank or fell back on its lane when it comes to the next platform's edge.
///
/// The speed model drives a racer forward at its platform's speed every step, whatever is in the
/// way. Under the road, at the far end of water or a gap, what is in the way is the next
/// platform's wall: a racer driven into it every step is pushed out of it by the contact solver,
/// and that push threw box racers high in the air or left them stalled against the wall for good.
/// So a contact that opposes the motion is never driven into: when a solid ahead faces the racer
/// and the road beyond it stands above the racer's underside, the racer is put on that road at
/// ride height, just past the edge, upright, with no vertical speed or spin, and carries on at the
/// speed it had. A flip ramp's spin is left alone.
class LaneReturn : public engine::Behaviour {
public:
    engine::Ref<VehicleSystem> racer;
    /// The body's centre above the road when it rides on it, and half its length.
    float rideHeight = 0.4f;
    float halfLength = 1.2f;
    /// Layers of the road (the ground).
    uint32_t roadLayers = 1;

    void OnCollisionStay(const engine::Collision& collision) override;
};
