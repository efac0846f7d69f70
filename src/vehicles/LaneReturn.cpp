#include "vehicles/LaneReturn.h"

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "vehicles/VehicleSystem.h"

namespace {
// The racer is a box: road ahead that stands any higher than this above its underside is a step
// its front face would run into.
constexpr float kStepTolerance = 0.02f;
// How deep the nose may dig into the slope or ramp it rides up before it is lifted out (a box
// climbing a slope rides on its front edge, a little into the surface).
constexpr float kSunkTolerance = 0.05f;
// The road is looked for this far beyond where the nose gets to in the step, from this far up.
constexpr float kLookAhead = 0.1f;
constexpr float kProbeRise = 30.0f;

/// The ground straight below `from`; false over a gap.
bool GroundBelow(engine::Vec3 from, uint32_t layers, engine::RaycastHit& hit) {
    return engine::Physics::Raycast(from, engine::Vec3::Down(), hit, 2 * kProbeRise, layers);
}
}  // namespace

void LaneReturn::OnPhysicsStep() {
    VehicleSystem* vehicle = racer.Get();
    engine::Rigidbody* body = vehicle ? vehicle->rb.Get() : nullptr;
    if (!body || !vehicle->GetVelocityCalculate()) return;  // a flip ramp has the racer
    engine::Transform& node = vehicle->GetTransform();
    const engine::Vec3 at = node.Position();
    const engine::Vec3 velocity = body->Velocity();
    const float dt = engine::Time::FixedStep();
    // The underside at the nose, as the body is turned, and where it gets to in this step.
    const engine::Vec3 nose = at + node.Forward() * halfLength - node.Up() * rideHeight;
    const float reach = std::max(velocity.z, 0.0f) * dt + kLookAhead;
    const float noseNext = nose.y + std::min(velocity.y, 0.0f) * dt;
    const float top = std::max(at.y, nose.y) + kProbeRise;
    engine::RaycastHit ahead;
    if (!GroundBelow({at.x, top, nose.z + reach}, roadLayers, ahead)) return;
    engine::RaycastHit under;
    const bool overIt = GroundBelow({at.x, top, nose.z}, roadLayers, under) && under.collider == ahead.collider;
    if (overIt) {
        // The surface the nose is already over is a slope or a ramp the racer rides up: only a
        // nose sunk into it counts.
        if (under.point.y < nose.y + kSunkTolerance) return;
    } else {
        // Another surface starts at an edge ahead; rising ground (a ramp's foot, a slope) may stand
        // as high as it rises over the reach.
        const float slope = ahead.normal.y > 0.0f ? std::max(-ahead.normal.z / ahead.normal.y, 0.0f) : 0.0f;
        if (ahead.point.y < noseNext + kStepTolerance + slope * reach) return;
    }

    node.SetPosition({at.x, ahead.point.y + rideHeight, at.z});
    node.SetRotation(engine::Quat::Identity());
    body->SetVelocity({0.0f, 0.0f, std::max(velocity.z, 0.0f)});
    body->SetAngularVelocity(engine::Vec3::Zero());
}
