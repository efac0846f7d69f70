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
/// against the wall for good. So the racer never drives into an edge: each physics step the road
/// is looked for just beyond where its nose gets to in the step. When that road is another surface
/// than the one under the nose and stands above where the nose's underside gets to (more than it
/// rises over that reach, for a ramp's foot), or when the nose has sunk into the surface it is
/// over, the racer is put at ride height on that road where it is along the lane, upright, with no
/// vertical speed or spin, and carries on at its speed. A racer riding up a slope or a ramp is
/// left to the physics; one landing hard from a jump is set down at ride height. A flip ramp's
/// spin is left alone.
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
