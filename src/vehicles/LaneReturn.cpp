#include "vehicles/LaneReturn.h"

#include <algorithm>

#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "vehicles/VehicleSystem.h"

namespace {
// A contact normal pointing back along the track by more than this faces the racer (about 45°):
// the far wall of water or a gap, or the road's corner over it. Slopes and ramps face up.
constexpr float kOpposing = 0.7f;
// Steps no higher than this are not climbed for the racer.
constexpr float kStepTolerance = 0.1f;
// The road is looked for from this far above the racer, just past the edge.
constexpr float kProbeRise = 30.0f;
constexpr float kClearance = 0.1f;
}  // namespace

void LaneReturn::OnCollisionStay(const engine::Collision& collision) {
    VehicleSystem* vehicle = racer.Get();
    if (!vehicle || !vehicle->GetVelocityCalculate() || collision.rigidbody) return;
    engine::Transform& node = vehicle->GetTransform();
    const engine::Vec3 at = node.Position();
    bool blocked = false;
    float edgeZ = 0.0f;
    for (const engine::ContactPoint& contact : collision.contacts) {
        if (contact.normal.z > -kOpposing || contact.point.z <= at.z) continue;
        edgeZ = blocked ? std::min(edgeZ, contact.point.z) : contact.point.z;
        blocked = true;
    }
    if (!blocked) return;

    const engine::Vec3 past{at.x, at.y + kProbeRise, edgeZ + halfLength + kClearance};
    engine::RaycastHit road;
    if (!engine::Physics::Raycast(past, engine::Vec3::Down(), road, 2 * kProbeRise, roadLayers)) return;
    if (road.point.y < at.y - rideHeight + kStepTolerance) return;  // nothing above the racer to climb

    node.SetPosition({at.x, road.point.y + rideHeight, past.z});
    node.SetRotation(engine::Quat::Identity());
    if (engine::Rigidbody* body = vehicle->rb.Get()) {
        body->SetVelocity({0.0f, 0.0f, std::max(body->Velocity().z, 0.0f)});
        body->SetAngularVelocity(engine::Vec3::Zero());
    }
}
