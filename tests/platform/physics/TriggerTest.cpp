/*
 * Steps small physics scenes and compares the callbacks they produce with exact, ordered lists;
 * most of it concerns triggers, and the last test concerns collision stays. Behaviours on the
 * scene's objects append text such as "zone.enter(racer)" to a Log owned by the test, so a
 * missing, extra or misplaced call fails the comparison. Tests typically change something, empty
 * the log, step the scene and compare. The order in which colliders and components are created
 * matters, because the expected lists follow it. Some tables build a fresh scene for each row,
 * while others carry one scene through, so their rows cannot be reordered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "PhysicsScene.h"
#include "platform/scene/GameObject.h"

using namespace engine;
using test::ContactProbe;
using test::Driver;
using test::PhysicsScene;

namespace {

using Log = std::vector<std::string>;

// Matches whole entries, so "T0.enter(racer)" and "racer.enter(T0)" are counted apart. The cast
// gives an unsigned result to compare with literals such as 1u.
size_t Count(const Log& log, const std::string& entry) { return static_cast<size_t>(std::count(log.begin(), log.end(), entry)); }

// The expected log is worked out again for every step from the racer's position before and after
// it, so timing and order are checked as well as the totals.
TEST(Trigger, ABodyDrivenThroughARowOfTriggersGetsOneEnterAndExitEachAndAStayOnEveryStepBetween) {
    // Driven as a kinematic body moved by its transform, and as a dynamic body driven by its
    // velocity (the racers), 0.25 units per step along z.
    for (bool kinematic : {true, false}) {
        PhysicsScene scene;
        Log log;
        // The extra 0.1 keeps the edges of contact off the racer's 0.25 grid: T0 is touched from z
        // = 2.1 to 4.1, while the racer stops at 2.0, 2.25, 4.0 and 4.25, so float rounding cannot
        // decide a step. Being 3 apart with 2 units of contact each, no two triggers are touched
        // at once.
        const float triggerZ[] = {3.1f, 6.1f, 9.1f};
        for (int i = 0; i < 3; ++i) {
            GameObject* t = scene.Box("T" + std::to_string(i), {0, 0, triggerZ[i]}, {2, 2, 1}, true);
            t->AddComponent<ContactProbe>(log);
        }
        Rigidbody* racer = scene.BodyBox("racer", {0, 0, 0}, Vec3::One(), 6);
        // The expected log looks at z alone, so a racer that fell out of the row would break it.
        racer->SetUseGravity(false);
        racer->GetGameObject().AddComponent<ContactProbe>(log);
        auto* driver = racer->GetGameObject().AddComponent<Driver>();
        if (kinematic) {
            racer->SetKinematic(true);
            driver->stepDelta = {0, 0, 0.25f};
        } else {
            // Velocity is in units per second, so dividing by the step length gives the same 0.25
            // per step as the kinematic run.
            driver->velocity = {0, 0, 0.25f / test::kStep};
        }

        float zBefore = racer->GetTransform().Position().z;
        Log all;
        for (int step = 1; step <= 48; ++step) {
            // The log holds one step's calls at a time; `all` gathers them for the totals at the
            // end.
            log.clear();
            scene.Step();
            float z = racer->GetTransform().Position().z;
            // Enter in the step whose pose overlaps first, stay while it does, exit in the first
            // step that does not: exits, then enters, then stays; each told to both sides.
            Log expected;
            for (const char* kind : {"exit", "enter", "stay"})
                for (int i = 0; i < 3; ++i) {
                    // The limit of 1.0 is half the trigger's depth plus half the racer's, 0.5 +
                    // 0.5. For T0, z = 2.0 is 1.1 away and apart, and z = 2.25 is 0.85 away and
                    // overlapping, so that step must log an enter.
                    bool now = std::fabs(z - triggerZ[i]) <= 1.0f, before = std::fabs(zBefore - triggerZ[i]) <= 1.0f;
                    std::string k = kind;
                    if ((k == "exit" && before && !now) || (k == "enter" && now && !before) || (k == "stay" && now && before)) {
                        std::string t = "T" + std::to_string(i);
                        // Within a pair the trigger's side is told before the body's side.
                        expected.push_back(t + "." + k + "(racer)");
                        expected.push_back("racer." + k + "(" + t + ")");
                    }
                }
            // An ASSERT ends the test at the first wrong step, so one slip is not reported again
            // for the steps after it.
            ASSERT_EQ(log, expected) << (kinematic ? "kinematic" : "dynamic") << ", step " << step << ", z " << z;
            all.insert(all.end(), log.begin(), log.end());
            zBefore = z;
        }
        // 48 steps of 0.25 end near z = 12, and contact with T2 ends at 10.1, so the last exit has
        // had time to arrive.
        EXPECT_GT(zBefore, 10.5f);  // it went past the last one
        for (const char* t : {"T0", "T1", "T2"}) {
            EXPECT_EQ(Count(all, std::string(t) + ".enter(racer)"), 1u);
            EXPECT_EQ(Count(all, std::string(t) + ".exit(racer)"), 1u);
            // T0 overlaps at the eight poses from 2.25 to 4.0; the first is the enter, which
            // leaves seven stays.
            EXPECT_EQ(Count(all, std::string(t) + ".stay(racer)"), 7u);  // 2 units of overlap at 0.25 a step
        }
    }
}

// One body carries three colliders, two solid and one trigger, to show which object hears about
// each of them.
TEST(Trigger, TheTriggerAndItsBodyAreToldAndASolidSideIsToldThroughItsBody) {
    PhysicsScene scene;
    Log log;
    GameObject* zone = scene.Box("zone", {0, 0, 5}, {4, 4, 2}, true);
    zone->AddComponent<ContactProbe>(log)->SetEnabled(false);  // disabled behaviours are told too

    GameObject* racer = scene.Box("racer", {0, 0, 0}, Vec3::One(), false, 6);
    racer->AddComponent<ContactProbe>(log);
    auto* rb = racer->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    // A solid child with a probe of its own. That probe must stay silent, since a solid collider's
    // events go to the object that holds the body.
    scene.Box("skin", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, false, 9, &racer->GetTransform())
        ->AddComponent<ContactProbe>(log);
    // A trigger child, by contrast, hears its own events, and the body above it hears them too.
    scene.Box("sensor", {0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}, true, 0, &racer->GetTransform())
        ->AddComponent<ContactProbe>(log);
    // The skin has no Rigidbody of its own, so it attaches to the one on its parent.
    EXPECT_EQ(rb, scene.world.FindObject("skin")->GetComponent<BoxCollider>()->AttachedRigidbody());

    scene.Step();
    // The sensor already overlaps the racer's own box here (z from 0.4 to 0.6 against -0.5 to
    // 0.5), so the empty log also shows that colliders of one body do not report each other.
    EXPECT_TRUE(log.empty());
    // Moving the parent takes the skin and the sensor along, so all three colliders enter the zone
    // in the same step.
    racer->GetTransform().SetPosition({0, 0, 5});
    scene.Step();
    // One enter per racer collider; the argument is always the other side's collider.
    EXPECT_EQ(log, (Log{"zone.enter(racer)", "racer.enter(zone)", "zone.enter(skin)", "racer.enter(zone)",
                        "zone.enter(sensor)", "sensor.enter(zone)", "racer.enter(zone)"}));
}

// The two boxes overlap from the start in every case, so bodies and layers alone decide whether a
// pair is reported.
TEST(Trigger, OnlyPairsWithABodyAndCollidingLayersReport) {
    struct Case {
        const char* what;
        bool zoneHasBody, racerHasBody;
        int racerLayer;
        bool reports;
    };
    const Case cases[] = {
        {"static trigger and static collider", false, false, 6, false},
        {"static trigger and kinematic body", false, true, 6, true},
        {"trigger on a body and static collider", true, false, 6, true},
        {"layers switched off", false, true, 8, false},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        // Set in every case, but it matters just for the row whose racer is on layer 8, as the
        // zone is on layer 3.
        scene.Physics().IgnoreLayerCollision(8, 3);
        Log log;
        GameObject* zone = scene.Box("zone", {0, 0, 0}, {2, 2, 2}, true, 3);
        zone->AddComponent<ContactProbe>(log);
        if (c.zoneHasBody) zone->AddComponent<Rigidbody>()->SetKinematic(true);
        GameObject* racer = scene.Box("racer", {0, 0, 0.5f}, Vec3::One(), false, c.racerLayer);
        if (c.racerHasBody) racer->AddComponent<Rigidbody>()->SetKinematic(true);
        scene.Step(3);
        EXPECT_EQ(log.empty(), !c.reports) << c.what;
        // The same pair touching for three steps still counts once, and a pair that may not report
        // is not counted at all.
        EXPECT_EQ(scene.Physics().TouchingTriggerPairs(), c.reports ? 1u : 0u) << c.what;
    }
}

// Nothing moves in this test, so the enter and the exit can come from the layer changes alone.
TEST(Trigger, LayerAndMatrixChangesTakeEffectAtTheNextStep) {
    PhysicsScene scene;
    Log log;
    scene.Box("zone", {0, 0, 0}, {4, 4, 4}, true, 3)->AddComponent<ContactProbe>(log);
    Rigidbody* racer = scene.BodyBox("racer", {0, 0, 0}, Vec3::One(), 8);
    racer->SetKinematic(true);
    scene.Physics().IgnoreLayerCollision(3, 8);
    scene.Step();
    EXPECT_TRUE(log.empty());
    racer->GetGameObject().SetLayer(6);
    scene.Step();
    EXPECT_EQ(log, (Log{"zone.enter(racer)"}));
    log.clear();
    scene.Physics().IgnoreLayerCollision(3, 6);
    // The pair was set as (3, 6) and is read as (6, 3): the matrix is symmetric.
    EXPECT_TRUE(scene.Physics().GetIgnoreLayerCollision(6, 3));
    scene.Step();
    // Layers that stop colliding end the contact with a normal exit, unlike disabling a collider
    // or its object, which ends it silently.
    EXPECT_EQ(log, (Log{"zone.exit(racer)"}));
}

TEST(Trigger, LeavingByDisablingSendsNoExitAndComingBackEntersAgain) {
    PhysicsScene scene;
    Log log;
    scene.Box("zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<ContactProbe>(log);
    Rigidbody* racer = scene.BodyBox("racer", {0, 0, 0});
    // The racer is dynamic here, and without gravity it stays in the zone, so it can leave just by
    // being switched off.
    racer->SetUseGravity(false);
    auto* box = racer->GetComponent<BoxCollider>();
    scene.Step(2);
    EXPECT_EQ(log, (Log{"zone.enter(racer)", "zone.stay(racer)"}));

    // The first round disables the collider, the second deactivates the whole object; both must
    // behave alike.
    for (int way = 0; way < 2; ++way) {
        log.clear();
        if (way == 0) box->SetEnabled(false);
        else racer->GetGameObject().SetActive(false);
        scene.Step(3);
        // The zone's probe is still active, so the silence comes from the racer's side being
        // switched off.
        EXPECT_TRUE(log.empty()) << way;
        if (way == 0) box->SetEnabled(true);
        else racer->GetGameObject().SetActive(true);
        scene.Step(2);
        // The earlier contact is forgotten while the racer is off, so coming back starts with an
        // enter, not a stay.
        EXPECT_EQ(log, (Log{"zone.enter(racer)", "zone.stay(racer)"})) << way;
    }
}

// Two enters fall due in one step, and the callback for the first removes both racers. What was
// still to be told must be dropped: the racer's own enter, and both sides of the zone's enter with
// the other one.
TEST(Trigger, ACallbackMayTurnOffWhatIsStillToBeTold) {
    PhysicsScene scene;
    Log log;
    GameObject* zone = scene.Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* racer = scene.Box("racer", {0, 0, 6}, Vec3::One());
    racer->AddComponent<Rigidbody>()->SetKinematic(true);
    // Both racers carry probes so that a call made after they were switched off would show in the
    // log.
    racer->AddComponent<ContactProbe>(log);
    GameObject* other = scene.Box("other", {0, 0, 6}, Vec3::One());
    other->AddComponent<Rigidbody>()->SetKinematic(true);
    other->AddComponent<ContactProbe>(log);
    // The zone is told first (its collider is older): it switches both racers off.
    auto* probe = zone->AddComponent<ContactProbe>(log);
    probe->onEnter = [&](Collider& c) {
        // One racer goes by its object and the other by its collider, so both ways of switching
        // off are tried in mid-step.
        if (c.Name() == "racer") racer->SetActive(false);
        if (c.Name() == "racer") other->GetComponent<BoxCollider>()->SetEnabled(false);
    };
    scene.Step();
    racer->GetTransform().SetPosition({0, 0, 0});
    other->GetTransform().SetPosition({0, 0, 0});
    scene.Step();
    EXPECT_EQ(log, (Log{"zone.enter(racer)"}));
    scene.Step();
    // The log was not cleared, so the same single entry means that this step added neither an exit
    // nor a late enter.
    EXPECT_EQ(log, (Log{"zone.enter(racer)"}));
    EXPECT_EQ(scene.Physics().TouchingTriggerPairs(), 0u);
}

// The body never moves, so each event comes from a change to the volume itself.
TEST(Trigger, ResizingScalingOrMovingAVolumeTakesEffectAtTheNextStep) {
    PhysicsScene scene;
    Log log;
    GameObject* grass = scene.Box("grass", {0, 0, 0}, {2, 2, 2}, true);
    grass->AddComponent<ContactProbe>(log);
    Rigidbody* racer = scene.BodyBox("racer", {0, 0, 0.8f});  // 0.3 to 1.3 along z
    racer->SetKinematic(true);
    scene.Step();
    EXPECT_EQ(log, (Log{"grass.enter(racer)"}));
    // The changes add up, each starting from the state left by the one before. Shrunk to 0.2, the
    // volume spans -0.1 to 0.1 and misses the body, which begins at 0.3; moved to 0.8 it spans 0.7
    // to 0.9 and is inside it again. Turning it solid ends the trigger contact with an exit
    // although the boxes still overlap.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"scaled to nothing", [&] { grass->GetTransform().SetLocalScale(Vec3::Zero()); }},
        {"scaled back", [&] { grass->GetTransform().SetLocalScale(Vec3::One()); }},
        {"shrunk", [&] { grass->GetComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f}); }},
        {"moved onto it", [&] { grass->GetTransform().SetPosition({0, 0, 0.8f}); }},
        {"made solid", [&] { grass->GetComponent<BoxCollider>()->SetTrigger(false); }},
    };
    // Matched to `changes` by index, so the two lists must keep the same order and length.
    const Log expected[] = {{"grass.exit(racer)"}, {"grass.enter(racer)"}, {"grass.exit(racer)"},
                            {"grass.enter(racer)"}, {"grass.exit(racer)"}};
    for (size_t i = 0; i < changes.size(); ++i) {
        log.clear();
        changes[i].second();
        scene.Step();
        EXPECT_EQ(log, expected[i]) << changes[i].first;
    }
}

// Comparing bounds alone would miss this. At 45 degrees the long box's bounds reach 5.5 * 0.707 =
// 3.89 along x, past the small box's near side at 3.5, yet the small box's centre lies 4 * 0.707 =
// 2.83 from the long axis, and contact needs at most 0.5 + 0.707 = 1.21.
TEST(Trigger, TurningALongVolumeOrALongBodyWhileTheirBoundsStillMeetTakesEffectAtTheNextStep) {
    // A long box (10 along its x) at the origin and a small one at x = 4: overlapping while the
    // long one lies along x, apart once it is turned by 45 degrees, where their bounds still meet.
    for (bool volumeIsLong : {true, false}) {
        PhysicsScene scene;
        Log log;
        Vec3 longSize{10, 1, 1};
        GameObject* zone = scene.Box("zone", volumeIsLong ? Vec3{0, 0, 0} : Vec3{4, 0, 0},
                                     volumeIsLong ? longSize : Vec3::One(), true);
        zone->AddComponent<ContactProbe>(log);
        GameObject* racer = scene.Box("racer", volumeIsLong ? Vec3{4, 0, 0} : Vec3{0, 0, 0},
                                      volumeIsLong ? Vec3::One() : longSize);
        racer->AddComponent<Rigidbody>()->SetKinematic(true);
        // The long box is turned in both runs; it is the zone in one and the body in the other, so
        // a turn of either side must be noticed.
        Transform& turned = volumeIsLong ? zone->GetTransform() : racer->GetTransform();
        const char* what = volumeIsLong ? "the volume turned" : "the body turned";
        scene.Step(2);
        EXPECT_EQ(log, (Log{"zone.enter(racer)", "zone.stay(racer)"})) << what;
        // The angles are absolute, not added up. The second 45 changes nothing and logs nothing,
        // and 180 lays the box along x again, so the contact made at 0 goes on as a stay.
        const std::pair<float, Log> turns[] = {{45, {"zone.exit(racer)"}}, {45, {}}, {0, {"zone.enter(racer)"}},
                                               {180, {"zone.stay(racer)"}}, {-45, {"zone.exit(racer)"}}};
        for (const auto& [yaw, expected] : turns) {
            log.clear();
            turned.SetEulerAngles({0, yaw, 0});
            scene.Step();
            EXPECT_EQ(log, expected) << what << " to " << yaw;
        }
    }
}

}  // namespace

namespace {

/// Records its stays; on its first one, runs `onFirstStay`.
class StayRecorder : public Behaviour {
public:
    // Keeps a pointer to the caller's log, which has to be alive whenever a stay is reported.
    StayRecorder(Log& log, std::string tag) : log(&log), tag(std::move(tag)) {}
    void OnTriggerStay(Collider& other) override {
        log->push_back(tag + ".stay(" + other.Name() + ")");
        // The exchange empties the member before the call, so the callback runs once for each time
        // it is set. The callable itself lives in a temporary until it returns, even if it changes
        // this object.
        if (onFirstStay) std::exchange(onFirstStay, nullptr)();
    }
    // Logged under a different word, so a collision stay cannot pass for a trigger stay.
    void OnCollisionStay(const Collision& c) override { log->push_back(tag + ".collision(" + c.collider->Name() + ")"); }
    std::function<void()> onFirstStay;

private:
    Log* log;
    std::string tag;
};

/// Overrides nothing the physics calls.
class Bystander : public Behaviour {};

// Listeners come and go between steps and in the middle of one, and the row order is part of the
// test because the components pile up on the same racer.
TEST(Trigger, StaysReachEveryBehaviourInComponentOrderAsTheObjectsComponentsChange) {
    PhysicsScene scene;
    Log log;
    scene.Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* racer = scene.Box("racer", {0, 0, 0}, Vec3::One());
    racer->AddComponent<Rigidbody>()->SetKinematic(true);
    racer->AddComponent<Bystander>();
    racer->AddComponent<StayRecorder>(log, "a");
    scene.Step(2);  // enter, then a stay
    struct Case {
        const char* what;
        std::function<void()> change;
        Log stays;  // in the step after the change
    };
    // Filled in by the row that adds "b" and used by later rows to hook into it and to destroy it.
    StayRecorder* late = nullptr;
    const Case cases[] = {
        {"as built", [] {}, {"a.stay(zone)"}},
        {"a behaviour added between steps",
         [&] { late = racer->AddComponent<StayRecorder>(log, "b"); }, {"a.stay(zone)", "b.stay(zone)"}},
        {"a behaviour added by a stay, told in that same step after the others",
         [&] {
             // By now "b" has already had a stay; the callback runs on its next one, in the middle
             // of telling the racer's components, and "c" must still be reached in that step.
             late->onFirstStay = [&] { racer->AddComponent<StayRecorder>(log, "c"); };
         },
         {"a.stay(zone)", "b.stay(zone)", "c.stay(zone)"}},
        {"the added one, told in order from then on", [] {}, {"a.stay(zone)", "b.stay(zone)", "c.stay(zone)"}},
        {"a behaviour destroyed", [&] { scene.world.Destroy(late); scene.world.Tick(0.0); },
         {"a.stay(zone)", "c.stay(zone)"}},
        {"the object switched off by a stay, so that the rest are not told",
         [&] {
             // Finds the first recorder, "a". It logs its own stay and then switches the object
             // off, so "c" is skipped.
             racer->GetComponent<StayRecorder>()->onFirstStay = [&] { racer->SetActive(false); };
         },
         {"a.stay(zone)"}},
    };
    for (const Case& c : cases) {
        c.change();
        // Cleared after the change, so the comparison covers the step alone.
        log.clear();
        scene.Step();
        EXPECT_EQ(log, c.stays) << c.what;
    }
}

// Guards against remembering for good that a side has no listener: the answer can change without
// the contact ending.
TEST(Trigger, ASideNobodyListensOnIsToldAgainOnceSomeoneCan) {
    // Neither side hears stays at first; then listeners come by a new component, and by the
    // solid moving under another body, which makes no component.
    PhysicsScene scene;
    Log log;
    GameObject* zone = scene.Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    // The car has a body but no collider of its own; its contact with the zone comes from the hull
    // below it.
    GameObject* car = scene.Object("car", {0, 0, 0});
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    car->AddComponent<Bystander>();
    GameObject* hull = scene.Box("hull", {0, 0, 0}, Vec3::One(), false, 0, &car->GetTransform());
    // The truck is 50 units away. Reparenting leaves the hull where it is in the world, so it goes
    // on touching the zone while its events move to the truck's body.
    GameObject* truck = scene.Object("truck", {0, 0, 50});
    truck->AddComponent<Rigidbody>()->SetKinematic(true);
    truck->AddComponent<StayRecorder>(log, "truck");
    scene.Step(2);  // enter, then a stay
    struct Case {
        const char* what;
        std::function<void()> change;
        Log stays;  // in the step after the change
    };
    const Case cases[] = {
        {"nobody listens", [] {}, {}},
        {"a listener added to the zone", [&] { zone->AddComponent<StayRecorder>(log, "zone"); }, {"zone.stay(hull)"}},
        {"as it is", [] {}, {"zone.stay(hull)"}},
        {"the solid moved under a body that listens", [&] { hull->GetTransform().SetParent(&truck->GetTransform()); },
         {"zone.stay(hull)", "truck.stay(zone)"}},
        {"and back under the one that does not", [&] { hull->GetTransform().SetParent(&car->GetTransform()); },
         {"zone.stay(hull)"}},
    };
    for (const Case& c : cases) {
        c.change();
        log.clear();
        scene.Step();
        EXPECT_EQ(log, c.stays) << c.what;
        // The contact is tracked whether or not anyone listens, and a change of body does not drop
        // it.
        EXPECT_EQ(scene.Physics().TouchingTriggerPairs(), 1u) << c.what;
    }
}

// The listener arrives after the contact has begun, so it must be picked up for a collision
// already in progress.
TEST(Collision, StaysReachABehaviourAddedWhileTouching) {
    PhysicsScene scene;
    Log log;
    scene.Box("floor", {0, 0, 0}, {10, 1, 10});
    // The floor's top is at 0.5 and so is the bottom of this unit box, so it starts out resting.
    Rigidbody* box = scene.BodyBox("box", {0, 1, 0});
    box->GetGameObject().AddComponent<Bystander>();
    scene.Step(10);  // resting on the floor
    box->GetGameObject().AddComponent<StayRecorder>(log, "late");
    scene.Step();
    EXPECT_EQ(log, (Log{"late.collision(floor)"}));
}

}  // namespace
