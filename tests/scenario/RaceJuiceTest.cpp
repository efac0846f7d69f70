/*
 * Plays levels frame by frame and, after each frame, compares a race effect with the state of the
 * player's racer: the speed lines with its multiplier and forward speed, the burst count with the
 * road platforms where its kind was the optimal one. Both tests wait for the level to start before
 * they look up the effect in the world.
 */
#include <set>
#include <string>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "race/CameraManager.h"
#include "race/CameraShake.h"
#include "race/RightKindBurst.h"
#include "race/SpeedLines.h"
#include "scenario/LevelRun.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

namespace {

using LevelRun = test::LevelRun;

TEST_F(LevelRun, TheSpeedLinesShowExactlyWhileTheStreakHoldsTheTopMultiplier) {
    Start(7, 1, "good");
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    SpeedLines* lines = run->World().FindFirst<SpeedLines>();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->lines.size(), size_t(SpeedLines::kLines));
    int framesAtTop = 0, framesShown = 0;
    for (int frame = 0; frame < 60 * 40 && !View().RewardOffered(); ++frame) {
        run->Frame();
        const VehicleSystem* player = View().Player();
        if (!player) break;
        // Uses the component's own rule, so this checks that the lines switch on the right frame,
        // not where the threshold lies.
        const bool top = SpeedLines::Wanted(player->speedMultiple, player->rb->Velocity().z);
        framesAtTop += top;
        framesShown += lines->Showing();
        ASSERT_EQ(lines->Showing(), top) << "frame " << frame << ", multiplier " << player->speedMultiple;
        ASSERT_EQ(lines->lines[0]->GetGameObject().ActiveSelf(), top);
    }
    // Without a minimum, a run that never reached the top would pass with false equal to false
    // throughout.
    EXPECT_GT(framesAtTop, 60) << "the perfect player holds the top multiplier for a while";
}

TEST_F(LevelRun, ABurstShowsOncePerPlatformReachedOrTurnedIntoAsItsKind) {
    for (const char* player : {"good", "idle"}) {
        SCOPED_TRACE(player);
        TearDown();
        SetUp();
        Start(3, 1, player);
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
        const RightKindBurst* burst = run->World().FindFirst<RightKindBurst>();
        ASSERT_NE(burst, nullptr);
        // A set, so a platform counts once however many frames the racer matches it.
        std::set<const Platform*> rightKind;
        // The burst looks during the frame, the test after it: it may be one frame behind.
        size_t before = 0;
        for (int frame = 0; frame < 60 * 40 && run->Decided() == 0; ++frame) {
            before = rightKind.size();
            run->Frame();
            const VehicleSystem* racer = View().Player();
            if (!racer) break;
            const Platform* on = racer->currentPlatform.Get();
            if (on && on->platfromType == PlatfromType::Road && racer->currentVehicleType == on->optimalType)
                rightKind.insert(on);
            // If a third platform matches in this frame, before is 2 and the set holds 3: either
            // count passes now, but the next frame needs at least 3.
            ASSERT_GE(burst->Shown(), int(before)) << "frame " << frame;
            ASSERT_LE(burst->Shown(), int(rightKind.size())) << "frame " << frame;
        }
        if (std::string(player) == "good") {
            EXPECT_GE(rightKind.size(), 3u);
        }
    }
}

}  // namespace
