#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "platform/scene/GameObject.h"

using namespace engine;
using test::ContactProbe;
using test::Driver;
using test::PhysicsScene;

namespace {

using Log = std::vector<std::string>;

TEST(Collision, StayReportsContactPointsOnTheSurfaceAndTheOtherBody) {
    PhysicsScene scene;
    Log log;
    GameObject* floor = scene.Box("floor", {0, 0, 0}, {40, 1, 40});  // top at 0.5
    auto* floorProbe = floor->AddComponent<ContactProbe>(log);
    Rigidbody* crate = scene.BodyBox("crate", {0, 1.0f, 0});
    crate->GetComponent<BoxCollider>()->SetFriction(0.0f);
    auto* crateProbe = crate->GetGameObject().AddComponent<ContactProbe>(log);
    scene.Step(10);
    crate->GetGameObject().AddComponent<Driver>()->velocity = {3, 0, 0};

    for (int step = 0; step < 20; ++step) {
        log.clear();
        scene.Step();
        ASSERT_EQ(log, (Log{"floor.collision(crate)", "crate.collision(floor)"})) << step;
        const float x = crate->GetTransform().Position().x;
        // The floor's view: the crate, its velocity, the points where the crate is now.
        const Collision& f = floorProbe->last;
        EXPECT_EQ(f.rigidbody, crate);
        EXPECT_NEAR(f.rigidbody->Velocity().x, 3.0f, 1e-3f);
        EXPECT_TRUE(Approximately(f.relativeVelocity, -crate->Velocity(), 1e-5f));  // a static floor stands still
        ASSERT_GE(f.ContactCount(), 1u);
        for (const ContactPoint& p : f.contacts) {
            EXPECT_NEAR(p.point.y, 0.5f, 0.01f) << step;
            EXPECT_GE(p.point.x, x - 0.51f);
            EXPECT_LE(p.point.x, x + 0.51f);
            EXPECT_TRUE(Approximately(p.normal, Vec3::Down(), 1e-3f));  // from the crate towards the floor
            EXPECT_LE(p.separation, 0.01f);
        }
        // The crate's view: a static floor, the normal turned round.
        const Collision& c = crateProbe->last;
        EXPECT_EQ(c.rigidbody, nullptr);
        EXPECT_EQ(c.collider, floor->GetComponent<BoxCollider>());
        EXPECT_TRUE(Approximately(c.relativeVelocity, crate->Velocity(), 1e-5f));
        EXPECT_TRUE(Approximately(c.GetContact(0).normal, Vec3::Up(), 1e-3f));
    }
    // Lifted clear: no more reports.
    crate->GetTransform().SetPosition({0, 3, 0});
    log.clear();
    scene.Step();
    EXPECT_TRUE(log.empty());
}

TEST(Collision, NeedsADynamicBodyOnOneSide) {
    PhysicsScene scene;
    Log log;
    scene.Box("floor", {0, 0, 0}, {10, 1, 10})->AddComponent<ContactProbe>(log);
    Rigidbody* kinematic = scene.BodyBox("lift", {0, 0.9f, 0});  // sunk into the floor
    kinematic->SetKinematic(true);
    kinematic->GetGameObject().AddComponent<ContactProbe>(log);
    scene.Step(5);
    EXPECT_TRUE(log.empty());

    scene.BodyBox("crate", {0, 2.0f, 0})->GetGameObject().AddComponent<ContactProbe>(log);
    scene.Step(20);
    log.clear();
    scene.Step();
    EXPECT_EQ(log, (Log{"lift.collision(crate)", "crate.collision(lift)"}));
}

TEST(Collision, FrictionIsTheLowerOfTheTwoColliders) {
    struct Case {
        float crate, floor, distance;  // slid in 1 s from 5 units per second
    };
    const Case cases[] = {
        {0.0f, 0.6f, 5.0f},
        {0.6f, 0.0f, 5.0f},
        {0.3f, 0.6f, 5.0f - 0.5f * 0.3f * 9.81f},
        {0.6f, 0.6f, 25.0f / (2 * 0.6f * 9.81f)},  // stops before the second is up
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        scene.Box("floor", {0, 0, 0}, {40, 1, 40})->GetComponent<BoxCollider>()->SetFriction(c.floor);
        Rigidbody* crate = scene.BodyBox("crate", {0, 1.0f, 0});
        crate->GetComponent<BoxCollider>()->SetFriction(c.crate);
        crate->SetConstraints(RigidbodyConstraints::FreezeRotation);  // slides flat, no tipping
        scene.Step(10);
        float z0 = crate->GetTransform().Position().z;
        crate->SetVelocity({0, 0, 5});
        scene.Step(50);
        EXPECT_NEAR(crate->GetTransform().Position().z - z0, c.distance, 0.05f * c.distance)
            << c.crate << " on " << c.floor;
    }
}

TEST(Collision, EachChildColliderOfABodyIsNamedAsItComesAndGoes) {
    // Three feet on a body; only the outer two reach the floor. Removing one renumbers the
    // body's compound, and contacts must still name the foot that touches.
    PhysicsScene scene;
    Log log;
    scene.Box("floor", {0, 0, 0}, {20, 1, 20})->AddComponent<ContactProbe>(log);
    GameObject* table = scene.Object("table", {0, 1.5f, 0});
    GameObject* left = scene.Box("left", {-2, 1, 0}, Vec3::One(), false, 0, &table->GetTransform());
    GameObject* middle = scene.Box("middle", {0, 1.5f, 0}, Vec3::One(), false, 0, &table->GetTransform());
    scene.Box("right", {2, 1, 0}, Vec3::One(), false, 0, &table->GetTransform());
    auto* rb = table->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    scene.Step(5);
    log.clear();
    scene.Step();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"floor.collision(left)", "floor.collision(right)"}));

    left->GetComponent<BoxCollider>()->SetEnabled(false);  // "right" moves into its slot
    scene.Step(20);  // its rotation is frozen: it stays level on the one foot
    log.clear();
    scene.Step();
    EXPECT_EQ(log, (Log{"floor.collision(right)"}));
    middle->GetTransform().SetLocalPosition({0, -0.5f, 0});  // now level with the other
    scene.Step(10);
    log.clear();
    scene.Step();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"floor.collision(middle)", "floor.collision(right)"}));
}

TEST(Collision, ABoxSlidingFlatOnAFaceKeepsAllFourCornersAndNeverSpins) {
    // A racer-sized box driven along a floor, as the racers are: its bottom face lies flat on the
    // floor's top, so each step must report its four corners. Losing two of them for a step
    // leaves the solver one edge to pivot on. Also across a seam between two floor boxes laid
    // flush, and with the box pressed down onto the floor while it slides.
    struct Case {
        const char* name;
        Vec3 velocity;
        bool seam;
    };
    const Case cases[] = {
        {"forward", {0, 0, 8}, false},
        {"sideways", {5, 0, 0}, false},
        {"diagonal", {3, 0, 6}, false},
        {"pressed down", {0, -4, 8}, false},
        {"over a flush seam", {0, 0, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        Log log;
        scene.Box("floor", {0, -7, c.seam ? -80.0f : 0.0f}, {200, 14, c.seam ? 200.0f : 400.0f});  // top at 0
        if (c.seam) scene.Box("next floor", {0, -7, 120}, {200, 14, 200});                           // from z 20
        Rigidbody* body = scene.BodyBox("racer", {0, 0.4f, 0}, {1.2f, 0.8f, 2.4f});
        body->GetComponent<BoxCollider>()->SetFriction(0.0f);
        auto* probe = body->GetGameObject().AddComponent<ContactProbe>(log);
        auto* driver = body->GetGameObject().AddComponent<Driver>();
        scene.Step(5);
        for (int step = 0; step < 200; ++step) {
            // The racers keep the vertical speed gravity gave them, unless pressed.
            driver->velocity = {c.velocity.x, c.velocity.y != 0 ? c.velocity.y : body->Velocity().y, c.velocity.z};
            probe->lastContacts.clear();
            scene.Step();
            ASSERT_EQ(probe->lastContacts.size(), 4u) << "step " << step;
            ASSERT_LT(body->AngularVelocity().Length(), 0.05f) << "step " << step;
            ASSERT_NEAR(body->GetTransform().Position().y, 0.4f, 0.02f) << "step " << step;
        }
    }
}

}  // namespace
