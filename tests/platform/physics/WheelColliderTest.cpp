/*
 * Checks where a wheel sits on its suspension, what ground it finds below it and how it spins, by
 * moving a kinematic body and stepping the scene. The shared fixture hangs the wheel under a plain
 * node below the body, so its placement depends on a chain of transforms. Pose, ground hit and
 * spin are read after a step, because that is when they catch up with changes to the transforms.
 * Expected values come from the geometry: the ray starts at the wheel's mount and reaches radius
 * plus suspension distance, 0.7 in the fixture.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/scene/GameObject.h"

using namespace engine;
using test::Driver;
using test::kStep;
using test::PhysicsScene;

namespace {

/// A kinematic racer body with one wheel (radius 0.3, suspension 0.4) mounted 0.4 below its
/// centre, over a floor whose top is at y = 0.5 and which ends at z = 2 (a gap follows).
struct WheelScene : PhysicsScene {
    WheelScene() {
        floor = Box("floor", {0, 0, 0}, {10, 1, 4});
        racer = BodyBox("racer", {0, 1.5f, 0}, {1, 0.6f, 2}, 6);
        racer->SetKinematic(true);
        // A node with no body, level with the racer, so that the wheel must look past its parent
        // to find its body.
        GameObject* model = Object("model", {0, 1.5f, 0}, &racer->GetTransform());
        // The positions are in world space: 1.1 is 0.4 below the body's 1.5.
        wheel = Object("wheel", {0.5f, 1.1f, 0.5f}, &model->GetTransform())->AddComponent<WheelCollider>();
        wheel->SetRadius(0.3f);
        wheel->SetSuspensionDistance(0.4f);
    }
    GameObject* floor;
    Rigidbody* racer;
    WheelCollider* wheel;
};

// The wheel's centre is the mount lowered by hit distance minus radius, kept between 0 and the
// suspension distance. From 1.15 the floor is 0.65 away, so the travel is 0.35 and the centre is
// at 0.8; from 0.7 it would be 0.2 - 0.3 = -0.1, so the wheel stays at its mount.
TEST(WheelCollider, SitsOnItsSuspensionOverGroundAndIsNotGroundedOverAGap) {
    struct Case {
        float mountY;
        bool grounded;
        float poseY;
    };
    const Case cases[] = {
        {1.1f, true, 0.8f},    // hit at 0.6: the wheel's centre 0.3 above the floor
        {1.15f, true, 0.8f},   // further out on its suspension
        {0.7f, true, 0.7f},    // fully compressed: stays at its mount
        {1.3f, false, 0.9f},   // beyond radius + suspension: hangs fully extended
    };
    for (const Case& c : cases) {
        WheelScene scene;
        EXPECT_EQ(scene.wheel->AttachedRigidbody(), scene.racer);  // the nearest body up the tree
        // The body is 0.4 above the mount, so this puts the mount exactly at mountY.
        scene.racer->GetTransform().SetPosition({0, c.mountY + 0.4f, 0});
        scene.Step();
        EXPECT_EQ(scene.wheel->IsGrounded(), c.grounded) << c.mountY;
        Vec3 position;
        Quat rotation;
        scene.wheel->GetWorldPose(position, rotation);
        EXPECT_TRUE(Approximately(position, {0.5f, c.poseY, 0.5f}, 1e-4f)) << c.mountY << ": " << position.y;
        WheelHit hit;
        // A value no real hit can have, to show whether a failed query writes to its output.
        hit.distance = -1;
        ASSERT_EQ(scene.wheel->GetGroundHit(hit), c.grounded);
        if (!c.grounded) {
            EXPECT_EQ(hit.distance, -1);  // left alone
            continue;
        }
        EXPECT_TRUE(Approximately(hit.point, {0.5f, 0.5f, 0.5f}, 1e-4f));
        EXPECT_TRUE(Approximately(hit.normal, Vec3::Up(), 1e-5f));
        // The distance is measured from the mount to the floor's top at 0.5, not from the bottom
        // of the wheel.
        EXPECT_NEAR(hit.distance, c.mountY - 0.5f, 1e-4f);
        EXPECT_EQ(hit.GetCollider(), scene.floor->GetComponent<BoxCollider>());
    }

    WheelScene scene;
    scene.Step();
    ASSERT_TRUE(scene.wheel->IsGrounded());
    WheelHit before;
    scene.wheel->GetGroundHit(before);
    // The wheel is then at z = 4.5, well past the floor's end at 2.
    scene.racer->GetTransform().SetPosition({0, 1.5f, 4});  // over the gap
    scene.Step();
    EXPECT_FALSE(scene.wheel->IsGrounded());
    WheelHit hit = before;
    EXPECT_FALSE(scene.wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.point, before.point);
}

// Both obstacles lie between the mount at 1.1 and the floor at 0.5, so a ray that did not skip
// them would stop there first.
TEST(WheelCollider, IgnoresTriggersAndItsOwnBodyButNotOtherBodies) {
    WheelScene scene;
    scene.Box("zone", {0.5f, 0.65f, 0.5f}, {1, 0.3f, 1}, true);  // a trigger under the wheel
    // A solid child of the racer, so it belongs to the wheel's own body and must be skipped.
    scene.Box("skid", {0.5f, 0.8f, 0.5f}, {0.2f, 0.1f, 0.2f}, false, 6, &scene.racer->GetTransform());
    scene.Step();
    WheelHit hit;
    ASSERT_TRUE(scene.wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.GetCollider(), scene.floor->GetComponent<BoxCollider>());

    // The same box in the same place as the skid, but on another body, so now it counts as ground.
    Rigidbody* other = scene.BodyBox("other", {0.5f, 0.8f, 0.5f}, {0.2f, 0.1f, 0.2f});
    other->SetKinematic(true);
    scene.Step();
    ASSERT_TRUE(scene.wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.GetCollider(), other->GetComponent<BoxCollider>());
    // The top of that box: 0.8 plus half of its 0.1 height.
    EXPECT_NEAR(hit.point.y, 0.85f, 1e-4f);
}

TEST(WheelCollider, SpinsWithTheForwardSpeedAndTheBrakeHoldsItWhenSlow) {
    struct Case {
        float speed, brake;
        bool spins;
    };
    // The brake of 100 holds the wheel at speed 0.5, but at 2.0 the wheel rolls as if there were
    // no brake.
    const Case cases[] = {{2.0f, 0, true}, {0.5f, 0, true}, {0.5f, 100, false}, {2.0f, 100, true}};
    for (const Case& c : cases) {
        WheelScene scene;
        scene.wheel->SetBrakeTorque(c.brake);
        scene.racer->GetGameObject().AddComponent<Driver>()->stepDelta = {0, 0, c.speed * kStep};
        const int steps = 10;
        scene.Step(steps);
        ASSERT_TRUE(scene.wheel->IsGrounded());
        // Rolling without slipping: the turn rate in radians per second is speed over radius, so
        // 2.0 / 0.3 = 6.67, or about 63.7 turns per minute.
        float rate = c.spins ? c.speed / 0.3f : 0.0f;
        EXPECT_NEAR(scene.wheel->Rpm(), rate * 60 / (2 * kPi), 1e-2f) << c.speed << ", " << c.brake;
        Vec3 position;
        Quat rotation;
        scene.wheel->GetWorldPose(position, rotation);
        // The turn adds up over all ten steps, about the wheel's x axis.
        Quat expected = Quat::AngleAxis(rate * kStep * steps * kRadToDeg, Vec3::Right());
        EXPECT_TRUE(Approximately(rotation, expected, 0.05f)) << c.speed << ", " << c.brake;
        EXPECT_NEAR(position.z, 0.5f + c.speed * kStep * steps, 1e-4f);
    }
}

TEST(WheelCollider, FollowsEveryChangeBetweenItselfAndItsBody) {
    // Each change comes after a step, once the wheel has been placed through the nodes in
    // between; the next step must place it as its transforms now say, as if never placed before.
    struct Case {
        const char* what;
        // A plain function pointer, so the changes capture nothing and work on what they are
        // given.
        void (*change)(WheelScene& scene, Transform& model, Transform& wheel);
    };
    const Case cases[] = {
        {"the wheel moved", [](WheelScene&, Transform&, Transform& w) { w.SetLocalPosition({-0.3f, -0.35f, 0.6f}); }},
        {"the wheel turned", [](WheelScene&, Transform&, Transform& w) { w.SetLocalRotation(Quat::Euler(0, 40, 0)); }},
        {"the wheel scaled", [](WheelScene&, Transform&, Transform& w) { w.SetLocalScale({1.5f, 1, 2}); }},
        {"its centre moved", [](WheelScene& s, Transform&, Transform&) { s.wheel->SetCenter({0.1f, 0.05f, -0.2f}); }},
        {"the model moved", [](WheelScene&, Transform& m, Transform&) { m.SetLocalPosition({0.2f, 0.1f, -0.3f}); }},
        {"the model turned", [](WheelScene&, Transform& m, Transform&) { m.SetLocalRotation(Quat::Euler(0, -25, 0)); }},
        {"the model scaled", [](WheelScene&, Transform& m, Transform&) { m.SetLocalScale({0.5f, 1, 1.5f}); }},
        {"a node came in between",
         [](WheelScene& s, Transform& m, Transform&) {
             GameObject* mount = s.Object("mount", {0.4f, 1.6f, -0.2f}, &s.racer->GetTransform());
             mount->GetTransform().SetLocalRotation(Quat::Euler(0, 15, 0));
             // Passing false keeps the model's local pose, so it takes on the mount's offset and
             // turn. Keeping its world pose would leave the wheel in place and fail the check
             // below that it moved.
             m.SetParent(&mount->GetTransform(), false);
         }},
        {"a body came in between",
         [](WheelScene&, Transform& m, Transform&) {
             // A new body alone would not shift the wheel, so the model is moved as well.
             m.SetLocalPosition({0.3f, 0, 0.4f});
             m.GetGameObject().AddComponent<Rigidbody>()->SetKinematic(true);
         }},
        {"the wheel went to another body",
         [](WheelScene& s, Transform&, Transform& w) {
             Rigidbody* other = s.BodyBox("other", {3, 1.4f, 0.5f}, {1, 0.6f, 2}, 6);
             other->SetKinematic(true);
             // The tilt makes the body's down differ from the world's, so the suspension has to
             // follow the body.
             other->GetTransform().SetRotation(Quat::Euler(0, 0, 10));
             w.SetParent(&other->GetTransform(), false);
         }},
    };
    for (const Case& c : cases) {
        WheelScene scene;
        // With the centre off the wheel's origin, turning or scaling the wheel moves its mount
        // too, as the check that it moved requires.
        scene.wheel->SetCenter({0, 0.05f, 0.1f});
        Transform& model = *scene.wheel->GetTransform().Parent();
        Transform& wheel = scene.wheel->GetTransform();
        scene.Step();
        Vec3 before;
        Quat turned;
        scene.wheel->GetWorldPose(before, turned);
        c.change(scene, model, wheel);
        scene.Step();
        // Asked for after the change, since some rows give the wheel a different body.
        Rigidbody* body = scene.wheel->AttachedRigidbody();
        ASSERT_NE(body, nullptr) << c.what;
        ASSERT_TRUE(wheel.IsChildOf(body->GetTransform())) << c.what;
        // Where the wheel hangs fully extended, or sits on what its ray hit.
        const Vec3 mount = wheel.TransformPoint(scene.wheel->Center());
        // The suspension works along the body's down, not the wheel's or the model's, whichever
        // way those are turned.
        const Vec3 down = body->GetTransform().Rotation() * Vec3::Down();
        WheelHit hit;
        float travel = scene.wheel->SuspensionDistance();
        // On a miss the travel stays at the full suspension distance.
        if (scene.wheel->GetGroundHit(hit)) travel = Clamp(hit.distance - scene.wheel->Radius(), 0.0f, travel);
        Vec3 position;
        Quat rotation;
        scene.wheel->GetWorldPose(position, rotation);
        EXPECT_TRUE(Approximately(position, mount + down * travel, 1e-5f)) << c.what;
        // No spin is expected on top of the transform's rotation, although the change shifted the
        // wheel: being moved this way does not count as rolling.
        EXPECT_TRUE(Approximately(rotation, wheel.Rotation(), 1e-5f)) << c.what;
        // Without this, a change that had no effect would pass the checks above on the old pose.
        EXPECT_FALSE(Approximately(position, before, 1e-3f)) << c.what << ": the change did not move the wheel";
        if (scene.wheel->GetGroundHit(hit)) {
            EXPECT_TRUE(Approximately(hit.point, mount + down * hit.distance, 1e-5f)) << c.what;
        }
    }
}

}  // namespace
