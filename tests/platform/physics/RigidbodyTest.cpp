#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsScene.h"
#include "platform/scene/GameObject.h"

using namespace engine;
using test::kStep;
using test::PhysicsScene;

namespace {

TEST(Rigidbody, FallsUnderGravityAndRestsOnABox) {
    PhysicsScene scene;
    scene.Box("floor", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
    Rigidbody* body = scene.BodyBox("crate", {0.3f, 3, -0.2f});

    // Free fall, gravity added before the pose is integrated: y_n = y0 − g·dt²·n(n+1)/2.
    scene.Step(25);
    EXPECT_NEAR(body->GetTransform().Position().y, 3.0f - 9.81f * kStep * kStep * 25 * 26 / 2, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, -9.81f * kStep * 25, 1e-3f);

    scene.Step(125);
    Vec3 p = body->GetTransform().Position();
    EXPECT_NEAR(p.y, 1.0f, 0.02f);  // resting on the floor's top face
    EXPECT_NEAR(p.x, 0.3f, 1e-3f);
    EXPECT_NEAR(p.z, -0.2f, 1e-3f);
    EXPECT_LT(body->Velocity().Length(), 0.05f);
    EXPECT_TRUE(Approximately(body->GetTransform().Rotation(), Quat::Identity(), 0.5f));
}

TEST(Rigidbody, ABodyWithoutCollidersFallsAndTakesTheCollidersAddedBelowIt) {
    PhysicsScene scene;
    scene.Box("floor", {0, 0, 0}, {10, 1, 10});
    GameObject* crate = scene.Object("crate", {0, 3, 0});
    auto* body = crate->AddComponent<Rigidbody>();
    scene.Step(10);
    EXPECT_LT(crate->GetTransform().Position().y, 2.9f);
    GameObject* lid = scene.Object("lid", crate->GetTransform().Position() + Vec3{0, -1, 0}, &crate->GetTransform());
    auto* box = lid->AddComponent<BoxCollider>();
    EXPECT_EQ(box->AttachedRigidbody(), body);
    scene.Step(150);
    EXPECT_NEAR(lid->GetTransform().Position().y, 1.0f, 0.02f);  // the child's box rests on the floor
    crate->GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);  // static from now on
}

TEST(Rigidbody, DragFollowsTheLinearFormulaEachStep) {
    struct Case {
        float drag, angularDrag, speed, spin;
        std::vector<float> speeds, spins;  // after each step
    };
    const std::vector<Case> cases = {
        {20, 0, 10, 0, {6.0f, 3.6f}, {0, 0}},
        {50, 0, 10, 0, {0.0f, 0.0f}, {0, 0}},  // drag ≥ 1/dt stops at once
        {0, 20, 0, 5, {0, 0}, {3.0f, 1.8f}},
        {0, 0, 0, 20, {0, 0}, {7.0f, 7.0f}},  // angular speed capped at 7 rad/s
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        Rigidbody* body = scene.BodyBox("b", {0, 10, 0});
        body->SetUseGravity(false);
        body->SetDrag(c.drag);
        body->SetAngularDrag(c.angularDrag);
        body->SetVelocity({0, 0, c.speed});
        body->SetAngularVelocity({0, c.spin, 0});
        float z = 0.0f;
        for (size_t i = 0; i < c.speeds.size(); ++i) {
            scene.Step();
            EXPECT_NEAR(body->Velocity().z, c.speeds[i], 1e-5f) << "drag " << c.drag << " step " << i;
            EXPECT_NEAR(body->AngularVelocity().y, c.spins[i], 1e-4f) << "angular drag " << c.angularDrag;
            // The damped velocity is the one that moves the body in that step.
            z += c.speeds[i] * kStep;
            EXPECT_NEAR(body->GetTransform().Position().z, z, 1e-5f);
        }
    }
}

TEST(Rigidbody, KinematicBodyDoesNotFallAndIsNotPushedAndFallsAgainOnceDynamic) {
    PhysicsScene scene;
    scene.Box("floor", {0, 0, 0}, {20, 1, 20});
    Rigidbody* wall = scene.BodyBox("wall", {0, 3, 0}, {1, 2, 4});
    wall->SetKinematic(true);
    Rigidbody* ball = scene.BodyBox("ball", {-3, 3, 0}, {0.5f, 0.5f, 0.5f});
    ball->SetUseGravity(false);
    ball->SetVelocity({10, 0, 0});
    wall->SetVelocity({0, 0, 3});  // kept, not used while kinematic

    scene.Step(40);
    EXPECT_EQ(wall->GetTransform().Position(), Vec3(0, 3, 0));
    EXPECT_LT(ball->GetTransform().Position().x, -0.7f);  // stopped at the wall, did not pass
    EXPECT_LT(ball->Velocity().x, 0.01f);
    EXPECT_EQ(wall->Velocity(), Vec3(0, 0, 3));

    wall->SetKinematic(false);
    scene.Step(10);
    Vec3 p = wall->GetTransform().Position();
    EXPECT_LT(p.y, 2.9f);                          // falls again
    EXPECT_NEAR(p.z, 3.0f * 10 * kStep, 0.05f);    // from the velocity it was given
}

TEST(Rigidbody, MovingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    PhysicsScene scene;
    Rigidbody* body = scene.BodyBox("b", {0, 0, 0});
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 5});
    scene.Step();
    body->GetTransform().SetPosition({7, 1, 2});  // a teleport, as the game does with racers
    scene.Step();
    EXPECT_NEAR(body->GetTransform().Position().x, 7.0f, 1e-5f);
    EXPECT_NEAR(body->GetTransform().Position().z, 2.0f + 5 * kStep, 1e-5f);
    EXPECT_NEAR(body->Velocity().z, 5.0f, 1e-5f);

    // Moving a parent of static colliders moves them too (the shop lowers the track).
    PhysicsScene track;
    GameObject* platforms = track.Object("Platforms", {0, 0, 0});
    track.Box("platform", {0, 0, 0}, {4, 1, 4}, false, 0, &platforms->GetTransform());
    Rigidbody* crate = track.BodyBox("crate", {0, 1.2f, 0});
    track.Step(30);
    EXPECT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.02f);
    platforms->GetTransform().SetPosition({0, -20, 0});
    track.Step(10);
    EXPECT_LT(crate->GetTransform().Position().y, 0.9f);  // its support went away
}

TEST(Rigidbody, FrozenAxesStayFrozenUnderCollision) {
    using C = RigidbodyConstraints;
    const C upright = C::FreezePositionX | C::FreezeRotationY | C::FreezeRotationZ;
    const C rolling = C::FreezePositionX | C::FreezeRotationY;
    for (C set : {C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ, C::FreezeRotationX, C::FreezeRotationY,
                  C::FreezeRotationZ, upright, rolling, C::FreezeRotation}) {
        PhysicsScene scene;
        // A slope tilted about two axes and a spinning box thrown onto it: unconstrained, the
        // box would move and turn along every axis.
        GameObject* slope = scene.Box("slope", {0, 0, 0}, {12, 1, 12});
        slope->GetTransform().SetEulerAngles({12, 0, -9});
        Rigidbody* box = scene.BodyBox("box", {0.2f, 2.5f, 0.1f}, {1, 0.6f, 1.4f});
        box->GetTransform().SetEulerAngles({5, 10, 15});
        box->SetConstraints(set);
        box->SetVelocity({1.5f, -1, 1});
        box->SetAngularVelocity({2, 3, -2.5f});
        const Vec3 start = box->GetTransform().Position();
        const Quat startRotation = box->GetTransform().Rotation();
        Vec3 travelled;
        for (int i = 0; i < 60; ++i) {
            // Rotation locks act about the body's axes as they stand when the step begins.
            Quat q = box->GetTransform().Rotation();
            scene.Step();
            Vec3 p = box->GetTransform().Position();
            Vec3 w = box->AngularVelocity();
            const char* axes = "xyz";
            for (int a = 0; a < 3; ++a) {
                if (HasAny(set, static_cast<C>(1u << (1 + a)))) {
                    EXPECT_NEAR(p[a], start[a], 1e-5f) << "position " << axes[a] << " step " << i;
                } else {
                    travelled[a] = std::max(travelled[a], std::fabs(p[a] - start[a]));
                }
                Vec3 axis = q * (a == 0 ? Vec3::Right() : a == 1 ? Vec3::Up() : Vec3::Forward());
                if (HasAny(set, static_cast<C>(1u << (4 + a)))) {
                    EXPECT_NEAR(Dot(w, axis), 0.0f, 1e-4f) << "spin about " << axes[a] << " step " << i;
                }
            }
        }
        for (int a = 0; a < 3; ++a) {
            if (!HasAny(set, static_cast<C>(1u << (1 + a)))) {
                EXPECT_GT(travelled[a], 0.01f) << "axis " << a;
            }
        }
        // With a single free rotation axis, that axis keeps its direction in the world.
        Quat q = box->GetTransform().Rotation();
        if (set == upright) {
            EXPECT_LT(Angle(q * Vec3::Right(), startRotation * Vec3::Right()), 0.01f);
        }
        if ((set & C::FreezeRotation) == C::FreezeRotation) {
            EXPECT_TRUE(Approximately(q, startRotation, 0.01f));
        }
        if (set == C::FreezePositionX) {
            EXPECT_FALSE(Approximately(q, startRotation, 1.0f));
        }
    }
}

TEST(Rigidbody, TimeScaleZeroFreezesPhysicsAndTheStepMayChange) {
    PhysicsScene scene;
    Rigidbody* body = scene.BodyBox("b", {0, 10, 0});
    scene.Step();
    Vec3 before = body->GetTransform().Position();
    scene.world.GetTime().timeScale = 0.0f;
    scene.Step(5);
    EXPECT_EQ(body->GetTransform().Position(), before);

    // Slow motion as the tutorial sets it: a fifth of the time, and a step to match.
    scene.world.GetTime().timeScale = 0.2f;
    scene.world.GetTime().fixedStep = 0.2f * kStep;
    float vy = body->Velocity().y;
    scene.Step();
    EXPECT_NEAR(body->Velocity().y, vy - 9.81f * 0.2f * kStep, 1e-5f);
}

TEST(Rigidbody, ASleepingBodyWakesWhenItsVelocityIsWrittenOrWhenItIsHit) {
    PhysicsScene scene;
    scene.Box("floor", {0, 0, 0}, {40, 1, 40});
    Rigidbody* body = scene.BodyBox("b", {0, 1.0f, 0});
    body->GetComponent<BoxCollider>()->SetFriction(0.0f);
    Rigidbody* other = scene.BodyBox("other", {5, 1.0f, 0});
    scene.Step(200);
    ASSERT_TRUE(body->IsSleeping());
    ASSERT_TRUE(other->IsSleeping());
    body->SetVelocity({2, 0, 0});
    scene.Step(10);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NEAR(body->GetTransform().Position().x, 2.0f * 10 * kStep, 0.01f);
    // It slides into the other one, which wakes and moves in that very step.
    int step = 0;
    while (other->Velocity().x < 0.1f && step++ < 200) scene.Step();
    ASSERT_LT(step, 200);
    EXPECT_GT(other->GetTransform().Position().x, 5.0f);
}

TEST(Rigidbody, ASolidBelowItsBodyFollowsTheBodyTheNodesBetweenAndEveryScaleAbove) {
    // root > car (kinematic body) > arm > skin (the box, 2 x 1 x 2). The top face and the centre
    // line of the box are read by rays from above.
    PhysicsScene scene;
    GameObject* root = scene.Object("root", {0, 0, 0});
    GameObject* car = scene.Object("car", {0, 0, 0}, &root->GetTransform());
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* arm = scene.Object("arm", {0, 1, 0}, &car->GetTransform());
    GameObject* skin = scene.Box("skin", {0, 1, 0}, {2, 1, 2}, false, 0, &arm->GetTransform());
    scene.Step();
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 top;         // the centre of the top face after it
        float halfWidth;  // along x
    };
    const Case cases[] = {
        {"as built", [] {}, {0, 1.5f, 0}, 1},
        {"the body moved", [&] { car->GetTransform().SetPosition({0, 0, 10}); }, {0, 1.5f, 10}, 1},
        {"a node above the body scaled", [&] { root->GetTransform().SetLocalScale({2, 2, 2}); }, {0, 3, 20}, 2},
        {"the body and the node below it moved in one step",
         [&] {
             car->GetTransform().SetPosition({0, 0, 30});
             arm->GetTransform().SetLocalPosition({0, 2, 0});
         },
         {0, 5, 30}, 2},
        {"the body scaled", [&] { car->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f}); }, {0, 2.5f, 30}, 1},
        {"the node between turned", [&] { arm->GetTransform().SetLocalEulerAngles({0, 0, 90}); }, {0, 3, 30}, 0.5f},
    };
    for (const Case& c : cases) {
        c.change();
        scene.Step();
        RaycastHit hit;
        ASSERT_TRUE(scene.Physics().Raycast(c.top + Vec3{0, 10, 0}, Vec3::Down(), hit, 20)) << c.what;
        EXPECT_EQ(hit.GetGameObject(), skin) << c.what;
        EXPECT_NEAR(hit.point.y, c.top.y, 1e-4f) << c.what;
        EXPECT_TRUE(scene.Physics().Raycast(c.top + Vec3{c.halfWidth - 0.05f, 10, 0}, Vec3::Down(), hit, 20)) << c.what;
        EXPECT_FALSE(scene.Physics().Raycast(c.top + Vec3{c.halfWidth + 0.05f, 10, 0}, Vec3::Down(), hit, 20))
            << c.what;
    }
}

}  // namespace
