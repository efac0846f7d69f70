/*
 * Plays level 1 with the good player and checks that each racer's ground shadow follows what is
 * drawn of that racer: hidden on the start screen, on the road under the body during the race,
 * hidden again when the racer fades out. Racers are paired with shadows by transform. Shadows and
 * fades change in the pre-draw step, so each check comes after a call to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenario/LevelRun.h"
#include "scenes/RacerShadow.h"
#include "race/AIVehicleController.h"
#include "race/NearViewFade.h"
#include "sim/RaceView.h"
#include "vehicles/VehicleSystem.h"

namespace {

using LevelRun = test::LevelRun;

/// The shadow whose racer is `racer`, or null.
RacerShadow* ShadowOf(engine::World& world, const VehicleSystem* racer) {
    // Matches by transform address, so two racers of the same kind are still told apart; a null
    // racer matches no shadow.
    for (RacerShadow* s : world.FindAll<RacerShadow>())
        if (racer && s->racer.Get() == &racer->GetTransform()) return s;
    return nullptr;
}

bool Shown(const RacerShadow& s) { return s.blob->GetGameObject().ActiveInHierarchy(); }

/// What a window does before it draws a frame: shadows and fades follow their racers then.
void Draw(engine::World& world) { engine::RenderState::Of(world).WillDraw(); }

TEST_F(LevelRun, EachRacersShadowShowsOnlyOnceItsModelDoesAndLiesOnTheRoadUnderIt) {
    Start(1, 1, "good");
    ASSERT_TRUE(RunUntil([&] { return View().WaitingForTap(); }));
    RacerShadow* player = ShadowOf(run->World(), View().Player());
    // A missing opponent is passed on as null, so the assertion below fails instead of the test
    // dereferencing null.
    RacerShadow* opponent = ShadowOf(run->World(), View().Opponent() ? View().Opponent()->vehicle.Get() : nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    Draw(run->World());
    EXPECT_FALSE(Shown(*player)) << "no model shows on the start screen, so no shadow either";

    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    Seconds(1.0);
    Draw(run->World());
    for (RacerShadow* s : {player, opponent}) {
        ASSERT_TRUE(Shown(*s));
        const engine::Vec3 racer = s->racer->Position();
        const engine::Vec3 blob = s->blob->Position();
        EXPECT_NEAR(blob.y, RacerShadow::kLift, 0.05f) << "on the asphalt";
        // The blob is not centred under the racer: it is shifted along the slant by the slant
        // factor times the body's middle height.
        EXPECT_NEAR(blob.x, racer.x + RacerShadow::kSlantX * RacerShadow::kBodyMiddle, 0.3f);
        EXPECT_NEAR(blob.z, racer.z + RacerShadow::kSlantZ * RacerShadow::kBodyMiddle, 0.6f);
    }
}

TEST_F(LevelRun, AnOpponentFadedOutOfTheNearViewTakesItsShadowWithIt) {
    Start(1, 1, "good");
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    VehicleSystem* enemy = View().Opponent() ? View().Opponent()->vehicle.Get() : nullptr;
    ASSERT_NE(enemy, nullptr);
    RacerShadow* shadow = ShadowOf(run->World(), enemy);
    const NearViewFade* fade = enemy->GetGameObject().GetComponent<NearViewFade>();
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(fade, nullptr);
    // The good player pulls ahead, and the opponent drops into the bottom of the view.
    ASSERT_TRUE(RunUntil([&] {
        Draw(run->World());  // each frame drawn
        return fade->Visibility() == 0.0f;
    }));
    // The wait ends on the first draw with zero visibility; another frame and draw show that the
    // faded state lasts.
    Frames(1);
    Draw(run->World());
    ASSERT_EQ(fade->Visibility(), 0.0f) << "still out of sight a frame later";
    EXPECT_FALSE(Shown(*shadow)) << "no shadow left where its racer is not drawn";
}

}  // namespace
