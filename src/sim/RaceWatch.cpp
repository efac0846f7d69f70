#include "sim/RaceWatch.h"

#include <algorithm>

#include "platform/scene/Transform.h"
#include "scenes/RacerBuilder.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

namespace {
// The body's centre rides this far over the road.
constexpr float kRideHeight = racer::kBodyHeight / 2;
// A flipped racer counts again once it is this close to the road (a throw after a flip is still one).
constexpr float kLandedHeight = 0.6f;
}  // namespace

void RacerWatch::Look(const VehicleSystem& racer) {
    const engine::Vec3 at = racer.GetTransform().Position();
    z = at.z;
    if (const Platform* platform = racer.currentPlatform.Get()) lastPlatform = platform->Name();
    const float height = at.y - kRideHeight;
    // A flip ramp takes the racer's control (velocity included) for the length of its spin.
    if (!racer.GetVelocityCalculate() && !racer.GetSpeedCalculate()) flipping = true;
    else if (flipping && height < kLandedHeight) flipping = false;
    if (!flipping) peakHeight = std::max(peakHeight, height);
}
