#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class VehicleSystem;

/// Puts a racer that is below the road ahead of it back on its lane before it runs into the road's
/// edge.
///
/// The speed model drives a racer forward at its platform's speed every step, whatever is in the
/// way. A racer that sank or fell, or rides a little low out of water or a gap, meets the next
/// platform's edge from below: driven into the wall or the road's corner every step, the box is
/// pushed out by the contact solver, pitched up about the corner and thrown high, or left stalled
/// against the wall for good. So the racer never drives into that edge: each physics step the
/// road is looked for just ahead of its nose (as far as it goes in a step), and when the road
/// there stands above the racer's underside, the racer is put at ride height on it where it is
/// along the lane, upright, with no vertical speed or spin, and carries on at its speed. The far
/// end of water and gaps is laid as a slope up to the road over a wall (see the track builder):
/// a racer on the slope rises with it; one below the slope's foot is lifted at once. A flip
/// ramp's spin is left alone.
class LaneReturn : public engine::Behaviour {
public:
    engine::Ref<VehicleSystem> racer;
    /// The body's centre above the road when it rides on it, and half its length.
    float rideHeight = 0.4f;
    float halfLength = 1.2f;
    /// Layers of the road (the ground).
    uint32_t roadLayers = 1;

protected:
    void OnPhysicsStep() override;
};
