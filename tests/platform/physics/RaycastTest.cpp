#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

using namespace engine;
using test::PhysicsScene;

namespace {

TEST(Raycast, LayerMasksTriggersAndOriginsInsideDecideWhatIsHit) {
    PhysicsScene scene;
    scene.Box("floor", {0, 0, 0}, {10, 1, 10});                    // top at 0.5, layer 0
    scene.Box("zone", {0, 2, 0}, {4, 1, 4}, true, 6);              // a trigger, top at 2.5
    scene.Box("ignored", {0, 3.5f, 0}, {4, 1, 4}, false, kIgnoreRaycastLayer);
    scene.Step();
    struct Case {
        const char* what;
        Vec3 origin;
        float maxDistance;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* hit;  // null: no hit
        float distance;
    };
    const auto useGlobal = QueryTriggerInteraction::UseGlobal, ignore = QueryTriggerInteraction::Ignore;
    const Case cases[] = {
        {"the trigger's layer hits the trigger", {0, 5, 0}, 10, LayerBit(6), useGlobal, "zone", 2.5f},
        {"the floor's layer hits the floor", {0, 5, 0}, 10, LayerBit(0), useGlobal, "floor", 4.5f},
        {"triggers can be left out", {0, 5, 0}, 10, LayerBit(6) | LayerBit(0), ignore, "floor", 4.5f},
        {"the default mask skips layer 2", {0, 5, 0}, 10, kDefaultRaycastLayers, useGlobal, "zone", 2.5f},
        {"every layer includes layer 2", {0, 5, 0}, 10, kAllLayers, useGlobal, "ignored", 1.0f},
        {"too short", {0, 5, 0}, 2.4f, kAllLayers & ~LayerBit(2), useGlobal, nullptr, 0},
        {"unlimited", {0, 5000, 0}, Physics::kInfinity, LayerBit(0), useGlobal, "floor", 4999.5f},
        {"starting inside the floor", {0, 0.2f, 0}, 10, LayerBit(0), useGlobal, nullptr, 0},
        {"starting inside the trigger", {0, 2.2f, 0}, 10, kDefaultRaycastLayers, useGlobal, "floor", 1.7f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        hit.distance = -1.0f;
        bool found = scene.Physics().Raycast(c.origin, {0, -3, 0}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.hit != nullptr) << c.what;
        if (!found) {
            EXPECT_EQ(hit.distance, -1.0f) << c.what << ": a miss leaves the record alone";
            continue;
        }
        EXPECT_EQ(hit.GetGameObject()->Name(), c.hit) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_TRUE(Approximately(hit.point, c.origin + Vec3{0, -c.distance, 0}, 1e-3f)) << c.what;
        EXPECT_TRUE(Approximately(hit.normal, Vec3::Up(), 1e-5f)) << c.what;
    }
    // The world's setting decides for queries that do not say.
    scene.Physics().SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(scene.Physics().Raycast({0, 5, 0}, Vec3::Down(), hit, 10, kDefaultRaycastLayers));
    EXPECT_EQ(hit.GetGameObject()->Name(), "floor");
}

TEST(Raycast, HitsEachShapeOnItsSurfaceWithItsNormal) {
    PhysicsScene scene;
    GameObject* box = scene.Box("box", {0, 0, 10}, {2, 2, 2});
    box->GetTransform().SetEulerAngles({0, 45, 0});  // a corner towards the ray
    scene.Object("ball", {5, 0, 10})->AddComponent<SphereCollider>(1.5f);
    scene.Object("capsuleY", {10, 0, 10})->AddComponent<CapsuleCollider>(0.5f, 3.0f, 1);
    GameObject* capsuleX = scene.Object("capsuleX", {15, 0, 10});
    capsuleX->AddComponent<CapsuleCollider>(0.5f, 3.0f, 0);
    scene.Object("scaled", {20, 0, 10})->AddComponent<SphereCollider>(0.5f);
    scene.world.FindObject("scaled")->GetTransform().SetLocalScale({1, 3, 2});  // radius 0.5 · 3
    scene.Step();
    struct Case {
        Vec3 origin, direction;
        const char* hit;
        Vec3 point, normal;
    };
    const float r2 = std::sqrt(2.0f);
    const Case cases[] = {
        // The two faces either side of the turned box's near edge.
        {{-0.3f, 0, 0}, {0, 0, 1}, "box", {-0.3f, 0, 10.3f - r2}, Vec3(-1, 0, -1).Normalized()},
        {{0.3f, 0.5f, 0}, {0, 0, 1}, "box", {0.3f, 0.5f, 10.3f - r2}, Vec3(1, 0, -1).Normalized()},
        {{5, 0, 0}, {0, 0, 1}, "ball", {5, 0, 8.5f}, {0, 0, -1}},
        {{5, 10, 10}, {0, -1, 0}, "ball", {5, 1.5f, 10}, {0, 1, 0}},
        {{10, 0.9f, 0}, {0, 0, 1}, "capsuleY", {10, 0.9f, 9.5f}, {0, 0, -1}},        // the side
        {{10, 10, 10}, {0, -1, 0}, "capsuleY", {10, 1.5f, 10}, {0, 1, 0}},           // the cap
        {{30, 0, 10}, {-1, 0, 0}, "scaled", {21.5f, 0, 10}, {1, 0, 0}},
        {{15, 0, 0}, {0, 0, 1}, "capsuleX", {15, 0, 9.5f}, {0, 0, -1}},
        {{10, 0, 10}, {1, 0, 0}, "capsuleX", {13.5f, 0, 10}, {-1, 0, 0}},            // from inside capsuleY
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(scene.Physics().Raycast(c.origin, c.direction, hit)) << c.hit;
        EXPECT_EQ(hit.GetGameObject()->Name(), c.hit);
        EXPECT_TRUE(Approximately(hit.point, c.point, 1e-3f)) << c.hit << " at " << hit.point.x << ", " << hit.point.y
                                                              << ", " << hit.point.z;
        EXPECT_NEAR(hit.distance, Distance(c.origin, c.point), 1e-3f) << c.hit;
        EXPECT_NEAR(Dot(hit.normal, c.normal), 1.0f, 1e-5f) << c.hit;
    }
}

TEST(Raycast, SeesABodyWhereTheLastStepLeftItAndNamesItsBody) {
    PhysicsScene scene;
    Rigidbody* racer = scene.BodyBox("racer", {0, 2, 0});
    racer->SetUseGravity(false);
    GameObject* skin = scene.Box("skin", {0, 2.75f, 0}, {0.5f, 0.5f, 0.5f}, false, 9, &racer->GetTransform());
    racer->SetVelocity({0, 0, 10});
    scene.Step(5);  // z = 1

    RaycastHit hit;
    ASSERT_TRUE(scene.Physics().Raycast({0, 10, 1}, Vec3::Down(), hit));
    EXPECT_EQ(hit.GetGameObject(), skin);
    EXPECT_EQ(hit.GetRigidbody(), racer);
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
    EXPECT_FALSE(scene.Physics().Raycast({0, 10, 0}, Vec3::Down(), hit, 20));
    EXPECT_TRUE(scene.Physics().Raycast({0, 10, 1}, Vec3::Down(), hit, 20, LayerBit(0)));
    EXPECT_EQ(hit.GetGameObject()->Name(), "racer");
    EXPECT_FALSE(scene.Physics().Raycast({0, 10, 1}, Vec3::Zero(), hit));  // no direction
}

TEST(Raycast, FindsStaticShapesAnywhereAlongALongTrack) {
    // Short tiles over a 60-long slab over a 400-long ground, built out of order along z: a ray
    // between the tiles must still find what lies under it, however far its near end.
    PhysicsScene scene;
    scene.Box("ground", {0, -3, 200}, {10, 1, 400});
    scene.Box("slab", {0, -2, 30}, {10, 1, 60});
    for (int i = 19; i >= 0; --i) scene.Box("tile" + std::to_string(i), {0, 0, i * 5.0f + 1.0f}, {10, 1, 2});
    for (int i = 0; i < 20; ++i) scene.Box("far" + std::to_string(i), {0, 0, i * 5.0f + 181.0f}, {10, 1, 2});
    GameObject* mover = scene.Box("mover", {0, 0, 300}, {2, 1, 2});
    scene.Step();
    struct Case {
        float z;
        const char* hit;
    };
    auto expect = [&](std::initializer_list<Case> cases, const char* when) {
        for (const Case& c : cases) {
            RaycastHit hit;
            ASSERT_TRUE(scene.Physics().Raycast({0, 5, c.z}, Vec3::Down(), hit, 20)) << when << " z " << c.z;
            EXPECT_EQ(hit.GetGameObject()->Name(), c.hit) << when << " z " << c.z;
        }
    };
    expect({{1, "tile0"}, {3.5f, "slab"}, {46, "tile9"}, {96, "tile19"}, {59.9f, "slab"}, {63.5f, "ground"},
            {300, "mover"}, {399, "ground"}},
           "as built");
    mover->GetTransform().SetPosition({0, 0, 3.5f});  // a static shape moved by the game
    scene.Step();
    expect({{3.5f, "mover"}, {300, "ground"}}, "after a move");
    mover->GetTransform().SetPosition({0, 0, 130});
    mover->GetTransform().SetLocalScale({1, 1, 40});  // 80 long: reaches past the tiles after it
    scene.Step();
    expect({{3.5f, "slab"}, {168, "mover"}, {96, "tile19"}, {172, "ground"}, {181, "far0"}}, "after it grew");
    mover->GetTransform().SetLocalScale({1, 1, 100});  // 200 long: among the longest shapes
    scene.Step();
    expect({{172, "mover"}, {33.5f, "mover"}, {233.5f, "ground"}}, "after it grew long");
    mover->GetTransform().SetLocalScale({1, 1, 1});
    scene.Step();
    expect({{168, "ground"}, {130, "mover"}, {96, "tile19"}}, "after it shrank");
    mover->SetActive(false);
    scene.Step();
    expect({{3.5f, "slab"}}, "after it left");
}

TEST(Raycast, RaysAcrossTheTrackAndShapesFarPastItsEndsAreFound) {
    // Posts every 10 along z beside a 100-long wall; a slanted ray crosses many of the index's
    // cells, starting past the wall's near end and the posts' before it.
    PhysicsScene scene;
    scene.Box("wall", {5, 0, 50}, {1, 4, 100});
    for (int i = 0; i < 10; ++i) scene.Box("post" + std::to_string(i), {-3, 0, i * 10.0f + 5.0f}, {1, 4, 1});
    GameObject* mover = scene.Box("mover", {0, -5, 50}, {2, 1, 2});
    scene.Step();
    struct Case {
        Vec3 origin, direction;
        const char* hit;
        float distance;
    };
    auto expect = [&](std::initializer_list<Case> cases, const char* when) {
        for (const Case& c : cases) {
            RaycastHit hit;
            ASSERT_TRUE(scene.Physics().Raycast(c.origin, c.direction, hit)) << when << ": " << c.hit;
            EXPECT_EQ(hit.GetGameObject()->Name(), c.hit) << when;
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << when << ": " << c.hit;
        }
    };
    const float slant = std::sqrt(1.0f + 16.0f);  // along (1, 0, 4)
    expect({{{0, 0, 30}, Vec3{1, 0, 4} / slant, "wall", 4.5f * slant},
            {{-3, 0, -20}, {0, 0, 1}, "post0", 24.5f},
            {{-3, 0, 51}, {0, 0, 1}, "post5", 3.5f},
            {{-3, 0, 200}, {0, 0, -1}, "post9", 104.5f}},
           "as built");
    for (float z : {5000.0f, -3000.0f}) {  // far past either end of everything else
        mover->GetTransform().SetPosition({0, -5, z});
        scene.Step();
        expect({{{0, 5, z}, Vec3::Down(), "mover", 9.5f}, {{-3, 0, 40}, {0, 0, 1}, "post4", 4.5f}}, "moved far");
    }
}

TEST(Raycast, ShapesMadeOrTakenAwayAfterTheFirstRayAreFoundOrMissedAtOnce) {
    // The index is laid out by the first ray; what comes and goes afterwards (a coin taken, a
    // kind switched, the next scene's track) changes only its own entries, or the layout when
    // it lies past the ends.
    PhysicsScene scene;
    scene.Box("ground", {0, -3, 50}, {10, 1, 100});
    for (int i = 0; i < 10; ++i) scene.Box("tile" + std::to_string(i), {0, 0, i * 10.0f + 5.0f}, {10, 1, 2});
    scene.Step();
    auto hitAt = [&](float z) -> std::string {
        RaycastHit hit;
        if (!scene.Physics().Raycast({0, 5, z}, Vec3::Down(), hit, 20)) return "nothing";
        return hit.GetGameObject()->Name();
    };
    EXPECT_EQ(hitAt(45), "tile4");
    EXPECT_EQ(hitAt(48), "ground");
    GameObject* inside = scene.Box("inside", {0, 1, 48}, {2, 1, 2});
    GameObject* longOne = scene.Box("long", {0, 2, 50}, {2, 1, 300});  // reaches past both ends
    GameObject* past = scene.Box("past", {0, 1, 900}, {2, 1, 2});      // the grid is laid out again
    scene.Step();
    EXPECT_EQ(hitAt(48), "long");
    EXPECT_EQ(hitAt(-90), "long");
    EXPECT_EQ(hitAt(190), "long");
    longOne->SetActive(false);
    scene.Step();
    EXPECT_EQ(hitAt(48), "inside");
    EXPECT_EQ(hitAt(900), "past");
    EXPECT_EQ(hitAt(190), "nothing");
    inside->SetActive(false);
    past->SetActive(false);
    scene.Step();
    EXPECT_EQ(hitAt(48), "ground");
    EXPECT_EQ(hitAt(900), "nothing");
    EXPECT_EQ(hitAt(45), "tile4");
    inside->SetActive(true);  // back in the same cells
    scene.Step();
    EXPECT_EQ(hitAt(48), "inside");
    scene.world.Destroy(inside);
    scene.Step();
    EXPECT_EQ(hitAt(48), "ground");
}

TEST(Raycast, ShapesMetAtTheSameDistanceReportTheOlderCollider) {
    // Two tops at the same height; the newer one reaches farther back along z and sideways,
    // wherever it is moved.
    PhysicsScene scene;
    scene.Box("older", {0, 0, 0}, {4, 1, 4});
    GameObject* newer = scene.Box("newer", {0, 0, -2}, {8, 1, 8});
    for (Vec3 at : {Vec3{0, 0, -2}, Vec3{-1, 0, -1}, Vec3{1, 0, 1}}) {
        newer->GetTransform().SetPosition(at);
        scene.Step();
        RaycastHit hit;
        ASSERT_TRUE(scene.Physics().Raycast({0, 5, 0}, Vec3::Down(), hit));
        EXPECT_EQ(hit.GetGameObject()->Name(), "older") << "newer at " << at.x << ", " << at.z;
    }
}

}  // namespace

namespace {

// A static collider deep in a hierarchy, and every kind of change that moves it or changes what
// it is: each must be seen at the next step, whichever node it was made on.
TEST(Raycast, AStaticShapeFollowsEveryChangeAboveItAndOfItsLayer) {
    PhysicsScene scene;
    GameObject* root = scene.Object("root", {0, 0, 0});
    GameObject* middle = scene.Object("middle", {0, 0, 0}, &root->GetTransform());
    GameObject* other = scene.Object("other", {0, 0, 50});
    GameObject* box = scene.Box("box", {0, 0, 0}, {2, 1, 2}, false, 0, &middle->GetTransform());
    scene.Step();
    auto hitsAt = [&](float z, uint32_t mask = LayerBit(0)) {
        RaycastHit hit;
        return scene.Physics().Raycast({0, 5, z}, Vec3::Down(), hit, 20, mask) && hit.GetGameObject() == box;
    };
    ASSERT_TRUE(hitsAt(0));
    struct Case {
        const char* what;
        std::function<void()> change;
        float z;  // where the box is after it
        uint32_t mask;
    };
    const Case cases[] = {
        {"the root moved", [&] { root->GetTransform().SetPosition({0, 0, 10}); }, 10, LayerBit(0)},
        {"the middle node moved", [&] { middle->GetTransform().SetLocalPosition({0, 0, 5}); }, 15, LayerBit(0)},
        {"the root turned about y", [&] { root->GetTransform().SetEulerAngles({0, 180, 0}); }, 5, LayerBit(0)},
        {"the middle node went under another node",
         [&] { middle->GetTransform().SetParent(&other->GetTransform(), false); }, 55, LayerBit(0)},
        {"the new parent moved", [&] { other->GetTransform().SetPosition({0, 0, 70}); }, 75, LayerBit(0)},
        {"its layer changed", [&] { box->SetLayer(5); }, 75, LayerBit(5)},
        {"the old root moved, which no longer holds it", [&] { root->GetTransform().SetPosition({0, 0, 90}); }, 75,
         LayerBit(5)},
    };
    for (const Case& c : cases) {
        c.change();
        scene.Step();
        EXPECT_TRUE(hitsAt(c.z, c.mask)) << c.what;
        EXPECT_FALSE(hitsAt(c.z, ~c.mask)) << c.what << ": only its layer hits it";
    }
    // A move made before the shape existed, and one made between the steps of two worlds.
    GameObject* late = scene.Object("late", {0, 0, 0});
    late->GetTransform().SetPosition({0, 0, 30});
    late->AddComponent<BoxCollider>(Vec3{2, 1, 2});
    PhysicsScene second;
    GameObject* elsewhere = second.Box("elsewhere", {0, 0, 0}, {2, 1, 2});
    second.Step();
    elsewhere->GetTransform().SetPosition({0, 0, 20});  // the first world steps before the second
    scene.Step();
    second.Step();
    RaycastHit hit;
    ASSERT_TRUE(scene.Physics().Raycast({0, 5, 30}, Vec3::Down(), hit, 20));
    EXPECT_EQ(hit.GetGameObject(), late);
    ASSERT_TRUE(second.Physics().Raycast({0, 5, 20}, Vec3::Down(), hit, 20)) << "the other world's move is kept";
    EXPECT_EQ(hit.GetGameObject(), elsewhere);
    // A node moved and then destroyed before any step: its changes go with it.
    GameObject* doomed = scene.Object("doomed", {0, 0, 0});
    scene.Box("doomedBox", {0, 0, 0}, {2, 1, 2}, false, 0, &doomed->GetTransform());
    scene.Step();
    doomed->GetTransform().SetPosition({0, 0, 40});
    scene.world.Destroy(doomed);
    scene.world.Tick(0.0);  // destroys it without a physics step
    scene.Step();
    EXPECT_FALSE(scene.Physics().Raycast({0, 5, 40}, Vec3::Down(), hit, 20));
}

}  // namespace

namespace {

// Triggers are indexed apart from solid shapes, and a body's triggers are tested by their own
// bounds: whatever changes a trigger's kind or place, a ray sees it at once, and only when it
// asks for triggers.
TEST(Raycast, ATriggerIsSeenAfterEveryChangeOfItsKindOrPlaceAndOnlyWhenAskedFor) {
    PhysicsScene scene;
    scene.Box("ground", {0, -3, 20}, {10, 1, 60});
    GameObject* gate = scene.Box("gate", {0, 0, 0}, {4, 1, 4}, true);
    Rigidbody* racer = scene.BodyBox("racer", {0, 10, 30});
    racer->SetUseGravity(false);
    GameObject* sensor = scene.Box("sensor", {0, 12, 30}, {2, 1, 2}, true, 0, &racer->GetTransform());
    scene.Step();
    auto hitAt = [&](Vec3 from, QueryTriggerInteraction triggers) -> std::string {
        RaycastHit hit;
        if (!scene.Physics().Raycast(from, Vec3::Down(), hit, 30, kAllLayers, triggers)) return "nothing";
        return hit.GetGameObject()->Name();
    };
    const auto collide = QueryTriggerInteraction::Collide, ignore = QueryTriggerInteraction::Ignore;
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 from;
        const char* withTriggers;
        const char* withoutTriggers;
    };
    const Case cases[] = {
        {"a static trigger", [] {}, {0, 5, 0}, "gate", "ground"},
        {"the trigger turned solid", [&] { gate->GetComponent<BoxCollider>()->SetTrigger(false); }, {0, 5, 0}, "gate",
         "gate"},
        {"and back", [&] { gate->GetComponent<BoxCollider>()->SetTrigger(true); }, {0, 5, 0}, "gate", "ground"},
        {"moved away", [&] { gate->GetTransform().SetPosition({0, 0, 10}); }, {0, 5, 0}, "ground", "ground"},
        {"where it went", [] {}, {0, 5, 10}, "gate", "ground"},
        {"a body's trigger", [] {}, {0, 14, 30}, "sensor", "racer"},
        {"the body driven away", [&] { racer->SetVelocity({0, 0, 100}); }, {0, 14, 30}, "ground", "ground"},
        {"where the step left it", [&] { racer->SetVelocity({0, 0, 0}); }, {0, 14, 32}, "sensor", "racer"},
    };
    for (const Case& c : cases) {
        c.change();
        scene.Step();
        EXPECT_EQ(hitAt(c.from, collide), c.withTriggers) << c.what;
        EXPECT_EQ(hitAt(c.from, ignore), c.withoutTriggers) << c.what;
    }
    EXPECT_EQ(sensor->GetComponent<BoxCollider>()->AttachedRigidbody(), racer);
}

}  // namespace
