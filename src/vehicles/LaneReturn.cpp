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
    // The underside at the nose, as the body is turned, and where it gets to in this step.
    const engine::Vec3 nose = at + node.Forward() * halfLength - node.Up() * rideHeight;
    const float reach = std::max(velocity.z, 0.0f) * engine::Time::FixedStep() + kLookAhead;
    const float top = std::max(at.y, nose.y) + kProbeRise;
    engine::RaycastHit ahead;
    if (!GroundBelow({at.x, top, nose.z + reach}, roadLayers, ahead)) return;
    if (ahead.point.y < nose.y + kStepTolerance) return;
    // The same surface as under the racer is a slope or a ramp it rides up; another one starts
    // at an edge.
    engine::RaycastHit under;
    if (GroundBelow({at.x, top, at.z}, roadLayers, under) && under.collider == ahead.collider) return;

    node.SetPosition({at.x, ahead.point.y + rideHeight, at.z});
    node.SetRotation(engine::Quat::Identity());
    body->SetVelocity({0.0f, 0.0f, std::max(velocity.z, 0.0f)});
    body->SetAngularVelocity(engine::Vec3::Zero());
}
