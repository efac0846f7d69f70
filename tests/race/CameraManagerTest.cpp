/*
 * Drives the camera rig through EventManager events in a stepped race scene and checks the pivot's
 * motion, the camera node's pose, the field of view and the waypoint count. Each test calls Rig
 * first, since the fixture's pointers are null until then, then raises an event and steps long
 * enough for the tween to end. Tests that loop over cases rebuild the scene for each one and call
 * Rig again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "race/CameraManager.h"
#include "vehicles/RaceScene.h"

using namespace engine;

namespace {

/// Counts EventManager::CameraMoveCompleted.
struct CompletedCounter {
    int count = 0;
    // The bus is given this object's address, so the destructor has to remove the same object and
    // method before the counter goes away.
    CompletedCounter() { EventManager::CameraMoveCompleted.Add(this, &CompletedCounter::Seen); }
    ~CompletedCounter() { EventManager::CameraMoveCompleted.Remove(this, &CompletedCounter::Seen); }
    // A copy would never have been added to the bus, yet its destructor would try to remove it.
    CompletedCounter(const CompletedCounter&) = delete;
    CompletedCounter& operator=(const CompletedCounter&) = delete;
    void Seen() { ++count; }
};

bool SameRotation(Quat a, Vec3 euler) { return Approximately(a, Quat::Euler(euler), 1e-3f); }

/// The rig as a level scene has it: a pivot, the manager's node under it with the main camera,
/// and a player's racer (its controller is all the rig looks for) to follow.
struct CameraManagerTest : test::RaceScene {
    Transform* pivot = nullptr;
    CameraManager* rig = nullptr;
    Camera* camera = nullptr;
    GameObject* player = nullptr;

    // Builds the rig in a fixed order: fields first, then activation, one step, and StartGame
    // last. Passing start = false holds that event back, so the pivot does not follow the racer
    // and the node moves only when a test makes it.
    void Rig(float aspect, bool playOnStart = false, int waypoints = 0, bool start = true) {
        player = world->CreateObject("player");
        player->GetTransform().SetPosition({2.0f, 0.5f, 10.0f});
        gm->player = player->AddComponent<VehicleController>();

        // Created even for zero waypoints, so pointParent always refers to a real node.
        GameObject* points = world->CreateObject("points");
        for (int i = 0; i < waypoints; ++i) {
            GameObject* p = world->CreateObject("point " + std::to_string(i), &points->GetTransform());
            // Each waypoint differs in position and pitch, so arriving at the wrong one shows: the
            // first is at (0, 20, -30) with pitch 10, the third at (2, 22, -30) with pitch 30.
            p->GetTransform().SetPosition({float(i), 20.0f + float(i), -30.0f});
            p->GetTransform().SetEulerAngles({10.0f * float(i + 1), 5.0f, 0.0f});
        }
        pivot = &world->CreateObject("pivot")->GetTransform();
        GameObject* node = world->CreateObject("camera", pivot);
        node->SetActive(false);  // its fields in place before it first runs
        node->SetTag(Camera::kMainCameraTag);
        node->GetTransform().SetLocalPosition(CameraManager::kGamePosition);
        node->GetTransform().SetLocalEulerAngles({30.0f, -33.7f, 0.0f});
        camera = node->AddComponent<Camera>();
        camera->SetAspect(aspect);
        camera->SetFieldOfView(55.0f);
        rig = node->AddComponent<CameraManager>();
        rig->cam = camera;
        rig->pivot = pivot;
        rig->pointParent = &points->GetTransform();
        rig->playOnStart = playOnStart;
        // This is 15 steps of 0.02 s, so Run(0.3f), which makes 16, sees a move through to its
        // end.
        rig->moveTime = 0.3f;
        gm->cameraManager = rig;
        node->SetActive(true);
        // Raised once gm holds both the player's controller and the rig, so whoever listens finds
        // them set.
        EventManager::SetVariable.Raise(gm);
        Step();  // first run
        if (start) EventManager::StartGame.Raise();
    }
    Transform& Node() const { return rig->GetTransform(); }
    /// Runs `seconds` of one-step frames, and one frame more: a frame's time (0.02f) is a hair
    /// under 0.02 s, so a tween of n steps' length ends in the frame after the n-th.
    void Run(float seconds) { Step(static_cast<int>(seconds / test::kStep + 0.5f) + 1); }
};

TEST_F(CameraManagerTest, ThePivotClosesNinetyPercentOfTheWayToTheRacerEveryPhysicsStep) {
    Rig(0.56f, false, 0, false);
    Step(3);
    EXPECT_EQ(pivot->Position(), Vec3::Zero());  // nothing before the game starts

    EventManager::StartGame.Raise();
    Vec3 expected = Vec3::Zero();
    for (int step = 1; step <= 4; ++step) {
        // Read before the step, because the racer is moved on only afterwards and the pivot works
        // from where it stood during the step.
        const Vec3 target = player->GetTransform().Position();
        Step();
        // For z the racer is at 10 in the first step, so the pivot goes from 0 to 9. Next the
        // racer is at 10.4 and the pivot reaches 9 + 0.9 × 1.4 = 10.26.
        expected = expected + (target - expected) * 0.9f;
        EXPECT_TRUE(Approximately(pivot->Position(), expected, 1e-4f)) << step;
        player->GetTransform().SetPosition(target + Vec3{0.0f, 0.0f, 0.4f});  // 20 units/s
    }
    EXPECT_EQ(pivot->Rotation(), Quat::Identity());  // following never turns it
}

TEST_F(CameraManagerTest, EnteringTheRaceOnAWideScreenSetsThePitchAndKeepsYawAndRoll) {
    // The limit itself counts as wide: 0.7399 is still narrow, 0.74 is not. The 30° pitch is the
    // one Rig gives the node.
    for (auto [aspect, pitch] : {std::pair{0.56f, 30.0f}, {0.7399f, 30.0f}, {0.74f, 25.0f}, {0.75f, 25.0f}}) {
        SCOPED_TRACE(aspect);
        // The framework sets up and tears down only around the whole test, so each case swaps in a
        // fresh scene by hand. The last SetUp is paired with the framework's own TearDown.
        TearDown();
        SetUp();
        Rig(aspect);
        // The expected pitch doubles as the flag, since 25° stands only in the wide rows.
        EXPECT_EQ(rig->IsWideScreen(), pitch == 25.0f);
        EXPECT_TRUE(SameRotation(Node().LocalRotation(), {pitch, -33.7f, 0.0f}));
        EXPECT_TRUE(rig->runFixedUpdate);
    }
}

TEST_F(CameraManagerTest, ShopAndRaceViewsReachTheirExactValuesAfterHalfASecond) {
    struct Case {
        float aspect;
        Vec3 shopEuler, gameEuler;
    };
    // The race view returned to from the shop has its own pitches, 25° and 24°, not the 30° and
    // 25° in place on entering the race.
    for (Case c : {Case{0.56f, {32.0f, -34.5f, 0.0f}, {25.0f, -33.7f, 0.0f}},
                   Case{0.75f, {37.0f, -34.5f, 0.0f}, {24.0f, -33.7f, 0.0f}}}) {
        SCOPED_TRACE(c.aspect);
        TearDown();
        SetUp();
        Rig(c.aspect);

        EventManager::CameraShopPosition.Raise();
        // Twelve steps are 0.24 s, just under half of the turn; the Run below covers the rest.
        Step(12);
        EXPECT_FALSE(SameRotation(pivot->LocalRotation(), {0.0f, -120.0f, 0.0f}));  // on its way
        Run(0.25f);
        EXPECT_TRUE(SameRotation(pivot->LocalRotation(), {0.0f, -120.0f, 0.0f}));
        EXPECT_TRUE(Approximately(Node().LocalPosition(), {11.35f, 9.25f, -16.5f}, 1e-5f));
        EXPECT_TRUE(SameRotation(Node().LocalRotation(), c.shopEuler));
        // The pivot keeps following under the shop view.
        EXPECT_TRUE(Approximately(pivot->Position(), player->GetTransform().Position(), 1e-3f));

        EventManager::CameraGamePosition.Raise();
        Run(0.5f);
        EXPECT_TRUE(SameRotation(pivot->LocalRotation(), Vec3::Zero()));
        EXPECT_TRUE(Approximately(Node().LocalPosition(), {10.0f, 10.0f, -15.0f}, 1e-5f));
        EXPECT_TRUE(SameRotation(Node().LocalRotation(), c.gameEuler));
    }
}

TEST_F(CameraManagerTest, AZoomPulseWidensTheViewInHalfASecondAndComesBackInOne) {
    Rig(0.56f);
    // The view the pulse must return to is the 55° set in Rig; the figures below are this plus the
    // pulse.
    ASSERT_EQ(rig->startFieldOfView, 55.0f);
    EventManager::CameraZoomInOut.Raise(2.0f);  // the first perfect: a streak of 0, plus 2
    // Each Run(0.5f) makes 26 frames. The first ends at the peak, the second partway back, and the
    // third brings the total to 1.56 s, past the 1.5 s a whole pulse takes.
    Run(0.5f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 57.0f);
    Run(0.5f);
    EXPECT_GT(camera->FieldOfView(), 55.0f);
    EXPECT_LT(camera->FieldOfView(), 57.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 55.0f);

    // A pulse during a pulse starts from where the view is; the view ends at rest all the same.
    EventManager::CameraZoomInOut.Raise(2.0f);
    Run(0.2f);
    EventManager::CameraZoomInOut.Raise(3.0f);
    float widest = 0.0f;
    // A hundred steps are 2 s, longer than a full pulse. The widest view is tracked along the way,
    // since the peak depends on how far the first pulse had got.
    for (int i = 0; i < 100; ++i) {
        Step();
        widest = std::max(widest, camera->FieldOfView());
    }
    EXPECT_GT(widest, 57.0f);  // the second pulse widened it past the first one's peak
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 55.0f);
}

TEST_F(CameraManagerTest, PlayOnStartMovesToTheFirstWaypointOnlyAndEachAskMovesOneFurther) {
    // Listens before Rig steps its first frame, so no completion can be missed.
    CompletedCounter completed;
    Rig(0.56f, true, 3);
    // The waypoints are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(rig->points.size(), 3u);
    Run(0.3f);
    const Transform& first = *rig->points[0];
    // The node hangs under a pivot that follows the racer, but the racer stands still and the gap
    // shrinks tenfold each step, so the pivot has settled by the time the move ends.
    EXPECT_TRUE(Approximately(Node().Position(), first.Position(), 1e-4f));
    EXPECT_TRUE(Approximately(Node().Rotation(), first.Rotation(), 1e-3f));
    EXPECT_EQ(rig->current, 1);
    EXPECT_EQ(completed.count, 1);
    // More than three move times with no further request: the rig must stay at the first waypoint
    // and report nothing more.
    Run(1.0f);
    EXPECT_EQ(rig->current, 1);
    EXPECT_EQ(completed.count, 1);

    for (int next = 2; next <= 3; ++next) {
        EventManager::CameraMoveNextPoint.Raise();
        Run(0.3f);
        // The count is one ahead of the index of the waypoint reached: 2 means the node stands at
        // points[1].
        EXPECT_EQ(rig->current, next);
        EXPECT_TRUE(Approximately(Node().Position(), rig->points[size_t(next - 1)]->Position(), 1e-4f));
    }
    const Vec3 last = Node().Position();
    EventManager::CameraMoveNextPoint.Raise();  // past the last one: nothing
    Run(0.3f);
    // The count stops at the number of waypoints, and the ignored request raises no completion,
    // leaving one for each waypoint.
    EXPECT_EQ(rig->current, 3);
    EXPECT_EQ(completed.count, 3);
    EXPECT_EQ(Node().Position(), last);
}

TEST_F(CameraManagerTest, AMoveChangesOnlyWhatItIsAllowedToAndAnyNodeCanBeTheGoal) {
    struct Case {
        bool posMove, rotMove;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.posMove) + std::to_string(c.rotMove));
        TearDown();
        SetUp();
        // Made after SetUp and destroyed before the next round's TearDown, so every case counts
        // from 0.
        CompletedCounter completed;
        Rig(0.56f, false, 2, false);  // not following, so only the move can move it
        rig->posMove = c.posMove;
        rig->rotMove = c.rotMove;
        GameObject* spot = world->CreateObject("spot");
        spot->GetTransform().SetPosition({-5.0f, 12.0f, 3.0f});
        spot->GetTransform().SetEulerAngles({15.0f, 200.0f, 0.0f});
        // Taken after Rig and before the move, as the pose that a switched-off part must still
        // have at the end.
        const Vec3 position = Node().Position();
        const Quat rotation = Node().Rotation();

        EventManager::CameraMoveManuelPos.Raise(&spot->GetTransform());
        Run(0.3f);
        EXPECT_TRUE(Approximately(Node().Position(), c.posMove ? spot->GetTransform().Position() : position, 1e-4f));
        EXPECT_TRUE(Approximately(Node().Rotation(), c.rotMove ? spot->GetTransform().Rotation() : rotation, 1e-3f));
        // A move with both parts off must not report completion; with both on it reports once, not
        // once for each part.
        EXPECT_EQ(completed.count, (c.posMove || c.rotMove) ? 1 : 0);
        EXPECT_EQ(rig->current, 0);  // an arbitrary goal is no waypoint
    }
}

}  // namespace
