#pragma once

#include <cstdint>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class VehicleSystem;

/// A ramp that throws the first racer of its kind (player or opponent) into a backflip, once per
/// level. At take-off the racer's own control goes off (no stabiliser, no velocity or speed
/// computation: physics alone moves it) and its speed is capped at `maxMagnitude`, keeping its
/// direction. Then, once per frame, the racer spins nose-up at kSpinRate about x until the
/// landing test ends the flip: a ray straight down against `layerMask` hits, and the racer is
/// more than kFarDistance from the ramp's node, or more than kNearDistance away and less than
/// kLandingHeight above the hit. A switch of kind in the air ends it at once, upright and without
/// spin. Control comes back the frame after the flip ends.
class Flip : public engine::Behaviour {
public:
    /// Radians per second about world x; negative pitch is nose up, so along +z a backflip.
    static constexpr float kSpinRate = -5.0f;
    static constexpr float kFarDistance = 9.5f;
    static constexpr float kNearDistance = 3.0f;
    static constexpr float kLandingHeight = 6.0f;

    /// The kind this ramp flips.
    VehicleType vehicleType = VehicleType::Motorcycle;
    /// Top speed at take-off, units per second.
    float maxMagnitude = 20.0f;
    /// Layers that count as ground for the landing test (keep trigger volumes out of it).
    uint32_t layerMask = 1u;

    /// The flip's sequence starts at take-off, mid-race: its place is made with the ramp.
    Flip() { ReserveSequences(1); }

    /// The ramp has fired.
    bool Fired() const { return _flip; }

    void OnTriggerEnter(engine::Collider& other) override;
    /// The flip of one racer, a step per frame; ends early if the racer is destroyed.
    engine::Sequence Rotate(engine::Ref<VehicleSystem> vehicle);

private:
    bool _flip = false;
};
