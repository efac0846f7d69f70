/*
 * Turns nodes towards a target, empties them of children and sets single world coordinates. Both
 * turning methods first get the goal from GoalRotation, then move the untouched current rotation
 * towards it: one by a share of the remaining turn, the other by a fixed number of degrees. They
 * keep no state between calls, so a gradual turn needs repeated calls.
 */
#include "util/TransformExtensions.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Scalar.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Munveth {

namespace {

// The rotation that looks from the node at the target with world up, found as the engine's
// look-at finds it; the node's own rotation is left as it was.
engine::Quat GoalRotation(engine::Transform& node, const engine::Transform& target) {
    // LookAt writes its result into the node, so the old rotation is saved and put back; without
    // that, the callers would start their blend at the goal.
    const engine::Quat kept = node.Rotation();
    node.LookAt(target.Position(), engine::Vec3::Up());
    const engine::Quat goal = node.Rotation();
    node.SetRotation(kept);
    return goal;
}

}  // namespace

void TransformExtensions::SmoothLookAt(engine::Transform& node, const engine::Transform& target, float speed) {
    const engine::Quat goal = GoalRotation(node, target);
    // At 60 frames a second a speed of 6 gives t = 0.1. A 0.5 s frame would give 3, and the clamp
    // makes that land on the goal instead of overshooting.
    const float t = std::clamp(engine::Time::FrameTime() * speed, 0.0f, 1.0f);
    node.SetRotation(engine::Lerp(node.Rotation(), goal, t));
}

void TransformExtensions::SmoothLookAtLinear(engine::Transform& node, const engine::Transform& target, float speed) {
    const engine::Quat goal = GoalRotation(node, target);
    const engine::Quat current = node.Rotation();
    // q and -q are the same rotation, hence the absolute value. The cap stops rounding from
    // pushing the argument of acos above 1, which would yield NaN.
    const float d = std::min(std::fabs(engine::Dot(current, goal)), 1.0f);
    // A dot of 0.999999 is a turn of about 0.16 degrees.
    if (d > 0.999999f) {
        node.SetRotation(goal);
        return;
    }
    // The dot of two unit quaternions is the cosine of half the angle between them, hence the
    // factor 2.
    const float angle = 2.0f * std::acos(d) * engine::kRadToDeg;
    if (angle == 0.0f) {
        node.SetRotation(goal);
        return;
    }
    // With 90 degrees left and a speed of 3, the share is 1/30; with 2 degrees left, 3/2 is capped
    // to 1 and the turn ends on the goal.
    node.SetRotation(engine::Slerp(current, goal, std::min(1.0f, speed / angle)));
}

void TransformExtensions::ClearAllChildrens(engine::Transform& node) {
    while (node.ChildCount() > 0) {
        engine::Transform* child = node.GetChild(0);
        engine::GameObject& object = child->GetGameObject();
        // Detaching is what ends the loop: a destroyed object stays a child until the end of the
        // frame, so GetChild(0) would keep returning the same one.
        child->SetParent(nullptr);
        object.SetActive(false);
        engine::Destroy(&object);
    }
}

void TransformExtensions::SetXPos(engine::Transform& node, float value) {
    engine::Vec3 p = node.Position();
    p.x = value;
    node.SetPosition(p);
}

void TransformExtensions::SetYPos(engine::Transform& node, float value) {
    engine::Vec3 p = node.Position();
    p.y = value;
    node.SetPosition(p);
}

void TransformExtensions::SetZPos(engine::Transform& node, float value) {
    engine::Vec3 p = node.Position();
    p.z = value;
    node.SetPosition(p);
}

}  // namespace Munveth
