/*
 * Drives real levels through the vehicle buttons and checks how each zone treats right and wrong
 * vehicle kinds: water, gaps, obstacles, ramps, grass, ice and the fail area. A test starts with
 * Race, which runs to the moment the racers may move, then calls PressOn once per platform to
 * switch kind as the player arrives. It then steps frames and reads positions, pitch, speed and
 * the event trace. The player's lane has negative x and the opponent's positive x, which is how
 * the tests tell whose objects they are looking at.
 */
#include <cmath>
#include <string>
#include <vector>

#include "bonus/PerfectCounter.h"
#include "core/LevelManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "race/AIVehicleController.h"
#include "scenario/LevelRun.h"
#include "scenes/TrackBuilder.h"
#include "sim/RaceView.h"
#include "track/EffectPool.h"
#include "track/FailArea.h"
#include "track/Flip.h"
#include "track/GrassPhysic.h"
#include "track/Obstacle.h"
#include "track/Platform.h"
#include "track/PlatformCreator.h"
#include "track/WaterPhysic.h"
#include "vehicles/VehicleSystem.h"

// Zones and hazards as the real content and scene builder lay them out, driven through the
// selection buttons. Level 1: asphalt, water, asphalt, water. Level 3: water, sky, rocks, water, sky.
// Level 5, from the formula car: mud (an obstacle), circuit, … Level 7, from the tram: mine, asphalt
// (a motorcycle ramp at its middle), water, …

namespace {

using engine::GameObject;
using engine::Vec3;

// Shared steps and lookups for the tests below. A failed ASSERT inside Race or PressOn leaves only
// that helper; the calling test carries on with its next line.
struct TerrainRun : test::LevelRun {
    /// Starts `level` at level loop 1 with a player whose buttons the test presses, and runs
    /// until the race is on. Without `opponentThinks` the opponent drives the level's start kind
    /// and never switches.
    void Race(int level, bool opponentThinks = true) {
        Start(level, 1, std::make_unique<test::HandsOff>());
        ASSERT_TRUE(RunUntil([&] { return View().WaitingForTap(); }));
        Seconds(0.6);  // the AI's first decision falls before the race starts
        // The flag and the running sequence are both stopped, and the start kind is set last, so
        // it replaces whatever the AI's first decision picked during the wait above.
        if (!opponentThinks) {
            AIVehicleController* ai = View().Opponent();
            ai->aiControl = false;
            ai->StopSequence(ai->cor_aiControl);
            Enemy().SetVehicle(View().Level()->startVehicleType);
        }
        ASSERT_TRUE(View().TapStart());
        ASSERT_TRUE(RunUntil([&] { return Player().startRace; }));
    }
    VehicleSystem& Player() const { return *View().Player(); }
    VehicleSystem& Enemy() const { return *View().Enemy(); }
    std::vector<GameObject*> Objects(const std::string& name) {
        std::vector<GameObject*> out;
        // Skips objects already marked for destruction, so counts taken from the result cover live
        // objects only.
        for (const auto& o : run->World().Objects())
            if (o && !o->IsDestroyRequested() && o->Name() == name) out.push_back(o.get());
        return out;
    }
    // Passes over objects that have the name but not the component, and returns null if none has
    // both. Callers that dereference the result at once rely on the level containing such an
    // object.
    template <class T>
    T* First(const std::string& name) {
        for (GameObject* o : Objects(name))
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    // Indexes count from 0 in driving order, and at() throws for an index beyond the level's
    // platforms.
    Platform& PlayerPlatform(size_t i) { return *First<PlatformCreator>("Platforms")->playerPlatforms.at(i).Get(); }
    PerfectCounter& Counter(size_t i) {
        return *PlayerPlatform(i).GetTransform().Find("PerfectCounter")->GetComponent<PerfectCounter>();
    }
    /// Runs until the player's racer is told of platform i, then presses `kind`.
    void PressOn(size_t i, VehicleType kind) {
        // Waits for the player's current platform to be exactly this one, so calls must follow
        // driving order: a platform already left would run into the 60 second limit.
        Platform* target = &PlayerPlatform(i);
        ASSERT_TRUE(RunUntil([&] { return View().PlayerPlatform() == target; }, 60)) << "platform " << i;
        ASSERT_TRUE(View().Press(kind)) << ToString(kind);
    }
    bool LostByEvent() {
        return !Events([](const test::TraceEntry& e) { return e.name == "LevelManagerLose"; }).empty();
    }
    float Y(const VehicleSystem& racer) const { return racer.GetTransform().Position().y; }
    float Z(const VehicleSystem& racer) const { return racer.GetTransform().Position().z; }
    // Degrees of tilt from the forward vector, positive with the nose down. A forward of (0, -0.5,
    // 0.866) gives atan2(0.5, 0.866), about 30 degrees; a raised nose gives a negative value.
    static float Pitch(const engine::Transform& t) {
        const Vec3 f = t.Forward();
        return std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z)) * 57.29578f;
    }
};

constexpr float kRideHeight = 0.4f;

TEST_F(TerrainRun, TheBoatRidesTheWaterTheOtherKindSinksAndTheOpponentIsPutBackAboveTheFailArea) {
    Race(1, false);  // the opponent stays on its motorcycle
    PressOn(1, VehicleType::SpeedBoat);
    const float failY = First<FailArea>("FailArea")->GetTransform().Position().y;
    Platform& next = PlayerPlatform(2);
    // Both start well above road height, so the first frame's reading replaces them.
    float playerLowest = 10, enemyLowest = 10;
    bool rescued = false;
    for (int frame = 0; View().PlayerPlatform() != &next; ++frame) {
        ASSERT_LT(frame, 3000) << "the player never reached the road after the water";
        // A rescue shows as a rise of more than 5 within one frame, so the height is taken just
        // before the step. The flag keeps the checks to the first rescue.
        const float before = Y(Enemy());
        Frames(1);
        playerLowest = std::min(playerLowest, Y(Player()));
        enemyLowest = std::min(enemyLowest, Y(Enemy()));
        if (!rescued && Y(Enemy()) > before + 5) {
            rescued = true;
            EXPECT_NEAR(Y(Enemy()), failY + FailArea::kRescueHeight, 0.35f) << "put back 10 above the fail area";
            EXPECT_FLOAT_EQ(Enemy().GetTransform().Position().x, track::kLaneOffset) << "at its own x";
            // The minimum still holds the depth reached before the rescue, because the raised
            // height of this frame cannot lower it.
            EXPECT_LT(enemyLowest, failY + 1.5f) << "it had sunk to the fail area";
        }
    }
    EXPECT_TRUE(rescued) << "the opponent's motorcycle sank into the fail area";
    EXPECT_GT(playerLowest, -1.5f) << "the boat rides at the surface";
    EXPECT_NEAR(Y(Player()), kRideHeight, 0.8f) << "and comes out at road height";
    EXPECT_FALSE(LostByEvent());

    // Only the player's entries splashed (the boat rides the surface and dips back in now and
    // then), through the level's pool, on the surface; the opponent's sinking was silent.
    const std::vector<GameObject*> splashes = Objects("Splash");
    ASSERT_FALSE(splashes.empty());
    // Equal counts mean that the pool made every splash in the world and that none has been
    // removed.
    EXPECT_EQ(First<EffectPool>("Effects")->MadeCount(), splashes.size());
    for (GameObject* splash : splashes) {
        EXPECT_FLOAT_EQ(splash->GetTransform().Position().y, WaterPhysic::kSplashHeight);
        EXPECT_NEAR(splash->GetTransform().Position().x, -track::kLaneOffset, 0.01f);
    }
}

TEST_F(TerrainRun, APlayerWhoStaysOnItsMotorcycleSinksAndLosesTheMomentItReachesTheFailArea) {
    Race(1);
    const float failY = First<FailArea>("FailArea")->GetTransform().Position().y;
    ASSERT_TRUE(RunUntil([&] { return LostByEvent(); }, 60));
    // Ride height is added because the racer's position sits above its contact point: the limit is
    // 1.0 + 0.4 + 0.3 = 1.7 above the fail area.
    EXPECT_LT(Y(Player()), failY + 1.0f + kRideHeight + 0.3f) << "at the fail area";
    EXPECT_GT(Y(Player()), failY - 1.5f) << "on its first step there";
    EXPECT_LT(Z(Enemy()), First<PlatformCreator>("Platforms")->finishPlatform->GetTransform().Position().z)
        << "before the opponent could finish";
}

TEST_F(TerrainRun, TheGliderFliesTheGapAndTheWrongKindNosesOverOnlyOnceOutOfThePerfectCounter) {
    Race(3);
    PressOn(0, VehicleType::SpeedBoat);
    PressOn(1, VehicleType::Glider);
    Platform& rocks = PlayerPlatform(2);
    float lowest = 10;
    ASSERT_TRUE(RunUntil([&] {
        // The condition runs as the race advances, so it also records the lowest point of the
        // flight on the way to the rocks.
        lowest = std::min(lowest, Y(Player()));
        return View().PlayerPlatform() == &rocks;
    }));
    EXPECT_GT(lowest, -1.5f) << "the glider is carried over the gap";
    EXPECT_GT(Y(Player()), kRideHeight - 0.3f) << "and reaches the road above its edge";
    // The player is on the rocks already, so the button is pressed directly without waiting for
    // the platform.
    ASSERT_TRUE(View().Press(VehicleType::SUV));
    PressOn(3, VehicleType::SpeedBoat);

    // The last gap on the boat: no lift, and no nose-over while still inside the counter.
    Platform* gap = &PlayerPlatform(4);
    PerfectCounter& counter = Counter(4);
    ASSERT_TRUE(RunUntil([&] { return View().PlayerPlatform() == gap; }));
    int framesInside = 0;
    // Steps until the counter reports the exit and checks the tilt on each frame before it; the
    // 600 frame limit keeps a missed exit from looping forever.
    while (!counter.playerExit) {
        EXPECT_LT(std::fabs(Pitch(Player().GetTransform())), 0.5f) << "tilted inside the counter";
        ++framesInside;
        Frames(1);
        ASSERT_LT(framesInside, 600);
    }
    // Shows that the loop above really sampled frames inside the counter, since an exit already
    // set would have skipped its checks.
    EXPECT_GT(framesInside, 3);
    Seconds(0.5);
    EXPECT_GT(Pitch(Player().GetTransform()), 5.0f) << "nose down once out of the counter";
    ASSERT_TRUE(RunUntil([&] { return LostByEvent(); }, 10)) << "and falls into the fail area";
}

TEST_F(TerrainRun, TheObstacleHoldsTheWrongKindUntilTheRightOneSmashesItAndIsGoneFiveSecondsLater) {
    Race(5);
    Obstacle* obstacle = First<Obstacle>("Obstacle");
    ASSERT_TRUE(obstacle);
    // The raw pointer serves while the obstacle exists; this reference turns false once it is
    // destroyed, which is what the end of the test looks at.
    const engine::Ref<Obstacle> ref = obstacle;
    const float pieces = obstacle->GetTransform().Position().z;
    ASSERT_TRUE(RunUntil([&] { return Player().speedMultiple == 0.0f; }, 30)) << "held on the formula car";
    // Holding is checked on every one of 120 frames, so a brief release or a slow creep past the
    // pieces is caught too.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_EQ(Player().speedMultiple, 0.0f);
        ASSERT_EQ(Player().rb->Drag(), Obstacle::kHoldDrag);
        ASSERT_LT(Z(Player()), pieces + 1.0f) << "it stays at the pieces";
    }
    EXPECT_LT(Player().currentSpeed, 2.5f) << "its speed runs down toward nothing";
    // While the wrong kind is held the pieces stay kinematic, so physics cannot push them aside;
    // the smash below turns that off.
    for (const auto& piece : obstacle->rigidbodies) EXPECT_TRUE(piece->IsKinematic());

    ASSERT_TRUE(View().Press(VehicleType::Tractor));
    Frames(2);
    EXPECT_TRUE(obstacle->stay);
    EXPECT_EQ(Player().speedMultiple, 1.0f);
    EXPECT_EQ(Player().rb->Drag(), 0.0f);
    for (const auto& piece : obstacle->rigidbodies) EXPECT_FALSE(piece->IsKinematic());
    Seconds(2.0);
    EXPECT_GT(Z(Player()), pieces + 5.0f) << "through the gap it smashed";
    // Brackets the removal: 2.0 + 2.8 = 4.8 seconds, plus two frames, after the press it still
    // exists, and 0.4 later, at about 5.2, it is gone.
    Seconds(2.8);
    EXPECT_TRUE(ref);
    Seconds(0.4);
    EXPECT_FALSE(ref) << "removed 5 s after the smash";
}

TEST_F(TerrainRun, TheRampFlipsTheFirstMotorcycleOnceAtCappedSpeedUntilFarEnoughFromIt) {
    Race(7);
    PressOn(0, VehicleType::MineCart);
    PressOn(1, VehicleType::Motorcycle);
    Flip* ramp = First<Flip>("FlipRamp");
    ASSERT_TRUE(ramp);
    float speedBefore = 0;
    // A missing stabilizer marks the flip. The condition returns before it updates the speed, so
    // speedBefore keeps the last value from before take-off, uncapped.
    ASSERT_TRUE(RunUntil([&] {
        if (!Player().GetStabilizer()) return true;
        speedBefore = Player().rb->Velocity().Length();
        return false;
    }, 30));
    EXPECT_TRUE(ramp->Fired());
    EXPECT_GT(speedBefore, ramp->maxMagnitude) << "the ramp is met faster than its cap";
    EXPECT_LT(Player().rb->Velocity().Length(), ramp->maxMagnitude + 0.3f) << "capped at take-off (one step of gravity)";

    ASSERT_TRUE(RunUntil([&] { return Player().GetStabilizer(); }, 5)) << "the flip ends";
    const float fromRamp = engine::Distance(Player().GetTransform().Position(), ramp->GetTransform().Position());
    EXPECT_GT(fromRamp, Flip::kNearDistance) << "by distance or height, not before";

    // The opponent's motorcycle crosses the same ramp later, on its own control all along.
    const float lip = ramp->GetTransform().Position().z;
    // The expectation sits inside the condition so that it is tested throughout the crossing,
    // until the opponent is 12 past the ramp; a check at the end would miss a flip that had
    // already finished.
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_TRUE(Enemy().GetStabilizer()) << "a second flip";
        return Z(Enemy()) > lip + 12.0f;
    }, 30));
}

TEST_F(TerrainRun, ASwitchInTheAirEndsTheFlipAtOnceUpright) {
    Race(7);
    PressOn(0, VehicleType::MineCart);
    PressOn(1, VehicleType::Motorcycle);
    ASSERT_TRUE(RunUntil([&] { return !Player().GetStabilizer(); }, 30));
    // Gives the spin time to tilt the racer past 3 degrees, so that being upright after the switch
    // means something.
    Frames(3);  // spinning
    ASSERT_LT(Pitch(Player().GetTransform()), -3.0f) << "nose up in the flip";
    ASSERT_TRUE(View().Press(VehicleType::Tram));
    // The two frames are checked apart: after the first the racer is level with its spin gone,
    // after the second its stabilizer is back.
    Frames(1);
    EXPECT_NEAR(Pitch(Player().GetTransform()), 0.0f, 1.0f) << "upright at once";
    EXPECT_LT(Player().rb->AngularVelocity().Length(), 0.5f);
    Frames(1);
    EXPECT_TRUE(Player().GetStabilizer()) << "control back the frame after";
}

TEST_F(TerrainRun, TheRealModelsMowTheirOwnLaneAndBendTheOpponentsWrongKind) {
    Race(6);  // grass first, from the snowmobile
    PressOn(0, VehicleType::LawnMower);
    Platform* snow = &PlayerPlatform(1);
    ASSERT_TRUE(RunUntil([&] { return View().PlayerPlatform() == snow; }));
    Seconds(1.0);
    // Counts by lane and state: a mowed tuft is shrunk to almost no width, while a bent one keeps
    // its full width and leans more than 40 degrees.
    int mowed = 0, bent = 0, playerTufts = 0;
    for (GameObject* tuft : Objects("Tuft")) {
        if (!tuft->GetComponent<GrassPhysic>()) continue;  // the scenery's tufts
        const engine::Transform& t = tuft->GetTransform();
        if (t.Position().z > Z(Player())) continue;  // the level's later grass
        if (t.Position().x < 0) {
            ++playerTufts;
            // Tufts entered before the press may have bent first, then been mowed or not.
            if (t.LocalScale().x < 0.01f) ++mowed;
        } else if (t.LocalScale().x > 0.99f && std::fabs(Pitch(t)) > 40.0f) {
            // Only tufts on the opponent's side get here, so this counts what its vehicle pressed
            // down without cutting.
            ++bent;
        }
    }
    // Allows two uncut tufts, for those the player touched before the mower was chosen.
    EXPECT_GE(mowed, playerTufts - 2) << "the mower cuts its lane";
    EXPECT_GT(bent, 0) << "the opponent's first pick bends what it crosses";
}

TEST_F(TerrainRun, TheResurfacerSinksTheIceItCrossesAndTheKerbSparksOnlyForThePlayer) {
    Race(8);  // snow, sky, circuit, rink
    PressOn(0, VehicleType::Snowmobile);
    PressOn(1, VehicleType::Glider);
    PressOn(2, VehicleType::Formula1);
    // On the circuit's kerb: sparks through the pool, every one on the player's side.
    Seconds(1.5);
    // Taken while the player is still on the circuit, before the next press waits for the rink.
    const std::vector<GameObject*> sparks = Objects("Sparks");
    EXPECT_GT(sparks.size(), 20u) << "a spark a step while the player rubs the kerb";
    for (GameObject* s : sparks) EXPECT_LT(s->GetTransform().Position().x, 0.0f) << "the opponent throws none";
    PressOn(3, VehicleType::Zamboni);
    Platform* after = &PlayerPlatform(4);
    ASSERT_TRUE(RunUntil([&] { return View().PlayerPlatform() == after; }));
    int sunk = 0, patches = 0;
    for (GameObject* ice : Objects("Ice"))
        if (ice->GetTransform().Position().x < 0 && ice->GetTransform().Position().z < Z(Player()) - 3) {
            // Counts only ice in the player's lane and more than 3 behind it, so patches the
            // machine may still be crossing are left out.
            ++patches;
            if (ice->GetTransform().Position().y < -0.02f) ++sunk;
        }
    // Without this, a level with no matching ice would pass the next check as 0 equal to 0.
    EXPECT_GT(patches, 0);
    EXPECT_EQ(sunk, patches) << "every patch under the machine went down";
}

TEST_F(TerrainRun, AnIdlePlayerIsHeldAtTheFirstObstacleWhileTheOpponentWinsTheRace) {
    Start(5, 1, "idle");  // mud first, with an obstacle the formula car never passes
    ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }, 120));
    EXPECT_EQ(run->Summary().levels.at(0).result, "lose");
    // The bound is the near edge of the end platform less 1.5 for the nose: with a centre at 200
    // and a length of 20 it would be 200 - 10 - 1.5 = 188.5.
    EXPECT_GE(Z(Enemy()), First<PlatformCreator>("Platforms")->finishPlatform->GetTransform().Position().z -
                              track::kFinishLength / 2 - 1.5f)
        << "beaten to the end (its nose in the end platform's volume)";
    EXPECT_LT(Z(Player()), First<Obstacle>("Obstacle")->GetTransform().Position().z + 1.0f) << "held all race long";
}

TEST_F(TerrainRun, TheGroundLiesAtRoadHeightOnRoadsFarBelowOnWaterAndNowhereUnderAGap) {
    Race(3);  // water, sky, rocks, water, sky
    // One entry per platform in driving order; NaN stands for no ground at all and has to be
    // tested with isnan, as it compares unequal even to itself.
    const float expected[] = {-12.0f, std::nanf(""), 0.0f, -12.0f, std::nanf("")};
    for (size_t i = 0; i < 5; ++i) {
        for (float lane : {-track::kLaneOffset, track::kLaneOffset}) {
            // The ray starts 5 above the platform's centre in each lane and reaches 100 down, to
            // -95, so a miss means no ground rather than a ray that stopped short.
            const Vec3 above{lane, 5.0f, PlayerPlatform(i).GetTransform().Position().z};
            engine::RaycastHit hit;
            // The mask limits the ray to the ground layer, so colliders on other layers do not
            // count as ground.
            const bool ground = engine::Physics::Raycast(above, Vec3::Down(), hit, 100.0f, engine::LayerBit(track::kGroundLayer));
            if (std::isnan(expected[i])) {
                EXPECT_FALSE(ground) << "platform " << i << " has ground at " << hit.point.y;
            } else {
                ASSERT_TRUE(ground) << "platform " << i;
                EXPECT_NEAR(hit.point.y, expected[i], 1e-3f) << "platform " << i;
            }
        }
    }
}

}  // namespace
