/*
 * Checks the race's progress bar, one slider for the player and one for the enemy, on an interface
 * that RaceUi builds. CreateProgressBar gives both sliders their range and start value and writes
 * the level labels. Later calls move one side or change the player's range, and SetValue moves the
 * player's slider over time, so its test has to run frames.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/GG_UI_ProgressBar_Slider.h"
#include "ui/RaceUiFixture.h"

namespace {

TEST(ProgressBar, CreateSetsBothRangesMinimumFirstAndTheLevelLabel) {
    test::RaceUi race({VehicleType::Motorcycle});
    GG_UI_ProgressBar_Slider& bar = *race.ui.progressBar;
    // A value set before the range would be clamped to the old maximum of 1: setting the
    // minimum, then the maximum, then the value keeps it.
    bar.CreateProgressBar(80.0f, 0.0f, 120.5f, 7);
    for (engine::Slider* s : {bar.playerProgressSlider.Get(), bar.enemyProgressSlider.Get()}) {
        EXPECT_FLOAT_EQ(s->MinValue(), 0.0f);
        EXPECT_FLOAT_EQ(s->MaxValue(), 120.5f);
        EXPECT_FLOAT_EQ(s->Value(), 80.0f);
    }
    EXPECT_EQ(bar.currentLevelText->GetText(), "Level 7");

    // The start value 0 lies below the minimum 10 and is lifted to it. With a next level given,
    // the current one is a bare number without the word "Level".
    bar.CreateProgressBar(0.0f, 10.0f, 20.0f, 3, 4);
    EXPECT_FLOAT_EQ(bar.enemyProgressSlider->Value(), 10.0f) << "clamped to the new minimum";
    EXPECT_EQ(bar.currentLevelText->GetText(), "3");
    EXPECT_EQ(bar.nextLevelText->GetText(), "4");
}

TEST(ProgressBar, SlidersClampRaceDistancesToTheTrack) {
    test::RaceUi race({VehicleType::Motorcycle});
    GG_UI_ProgressBar_Slider& bar = *race.ui.progressBar;
    bar.CreateProgressBar(0.0f, 0.0f, 300.0f);
    // Distances beyond the ends stop there: -12 shows as 0 and 450 as 300.
    bar.SetValuePlayer(-12.0f);
    bar.SetValueEnemy(450.0f);
    EXPECT_FLOAT_EQ(bar.playerProgressSlider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(bar.enemyProgressSlider->Value(), 300.0f);

    bar.SetMinMaxValue(100.0f, 200.0f);
    EXPECT_FLOAT_EQ(bar.playerProgressSlider->MinValue(), 100.0f);
    EXPECT_FLOAT_EQ(bar.enemyProgressSlider->MinValue(), 0.0f) << "the player's range only";
}

TEST(ProgressBar, SetValueTweensThePlayersSliderOverItsDuration) {
    test::RaceUi race({VehicleType::Motorcycle});
    GG_UI_ProgressBar_Slider& bar = *race.ui.progressBar;
    bar.OpenBar();
    bar.CreateProgressBar(0.0f, 0.0f, 100.0f);
    bar.SetValue(60.0f, 1.0f);
    // At 60 frames a second this is 0.5 s, the middle of the tween; the 40 frames after it bring
    // the total to about 1.17 s, past its end.
    race.Frames(30);
    float halfway = bar.playerProgressSlider->Value();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 60.0f);
    race.Frames(40);
    EXPECT_FLOAT_EQ(bar.playerProgressSlider->Value(), 60.0f);
    EXPECT_FLOAT_EQ(bar.enemyProgressSlider->Value(), 0.0f);
}

TEST(ProgressBar, OpenAndCloseShowTheWholeBar) {
    test::RaceUi race({VehicleType::Motorcycle});
    GG_UI_ProgressBar_Slider& bar = *race.ui.progressBar;
    EXPECT_FALSE(bar.sliderPanel->ActiveSelf()) << "hidden until the race starts";
    bar.OpenClosePanel(true);
    EXPECT_TRUE(bar.sliderPanel->ActiveSelf());
    bar.OpenClosePanel(false);
    EXPECT_FALSE(bar.sliderPanel->ActiveSelf());
}

}  // namespace
