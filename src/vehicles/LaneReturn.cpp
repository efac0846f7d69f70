#include "vehicles/LaneReturn.h"

#include <algorithm>

#include "platform/physics/Collider.h"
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

/// Whether rays straight down from one height meet `surface` at one height wherever they hit it,
/// to the bit: the top of a box that no body moves, turned about the vertical at most (the road's
/// ground and kerbs; not a slope, a ramp or anything round).
bool LevelTop(const engine::Collider* surface) {
    if (!surface || surface->Shape() != engine::ColliderShape::Box || surface->AttachedRigidbody()) return false;
    const engine::Quat turn = surface->GetTransform().Rotation();
    return turn.x == 0.0f && turn.z == 0.0f;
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
    // Another surface starting at an edge ahead is met nose-first when it stands higher than the
    // nose gets to; rising ground (a ramp's foot, a slope) may stand as high as it rises over the
    // reach.
    const float slope = ahead.normal.y > 0.0f ? std::max(-ahead.normal.z / ahead.normal.y, 0.0f) : 0.0f;
    const bool belowTheNose = ahead.point.y < noseNext + kStepTolerance + slope * reach;
    // Over a level top the ray under the nose would meet it at the height the ray ahead did: when
    // that height is neither a step nor sunk into, whatever is under the nose, nothing is done.
    if (belowTheNose && ahead.point.y < nose.y + kSunkTolerance && LevelTop(ahead.collider.Get())) return;
    engine::RaycastHit under;
    const bool overIt = GroundBelow({at.x, top, nose.z}, roadLayers, under) && under.collider == ahead.collider;
    if (overIt) {
        // The surface the nose is already over is a slope or a ramp the racer rides up: only a
        // nose sunk into it counts.
        if (under.point.y < nose.y + kSunkTolerance) return;
    } else if (belowTheNose) {
        return;
    }

    node.SetPosition({at.x, ahead.point.y + rideHeight, at.z});
    node.SetRotation(engine::Quat::Identity());
    body->SetVelocity({0.0f, 0.0f, std::max(velocity.z, 0.0f)});
    body->SetAngularVelocity(engine::Vec3::Zero());
}
