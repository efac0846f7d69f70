/*
 * Plays levels of the game through test::LevelRun and checks what the level manager does at the
 * start, during the race and at the finish. Each test picks a level and a player, runs frames
 * until a condition holds, then reads the panels, sliders and recorded events. A race ends in one
 * of two ways: a win with a streak goes through the bonus road before the win panel pays, while a
 * loss opens the lose panel directly. The conditions have to be waited for in that order, because
 * each wait begins where the last one stopped.
 */
#include <string>
#include <vector>

#include "bonus/PerfectManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "scenario/LevelRun.h"
#include "track/Platform.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/GG_UI_ProgressBar_Slider.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleSystem.h"

namespace {

/// A level of the real game run by hand, with what the level manager raises recorded.
struct Level : test::LevelRun {
    // Static because the handlers are static functions with no fixture to reach. The values
    // therefore outlive a test and are reset in SetUp.
    static inline const std::vector<VehicleType>* handedOut = nullptr;
    static inline std::vector<std::string> raised;
    // Keeps the address of the list, not its contents, so a test can tell whether the very same
    // object was handed out. The pointer is good only while that list lives.
    static void OnVehicleStart(VehicleType, Platform*, const std::vector<VehicleType>& kinds) { handedOut = &kinds; }
    static void OnPause() { raised.push_back("Ads_GamePause"); }
    static void OnWinGame() { raised.push_back("WinGame"); }

    void SetUp() override {
        LevelRun::SetUp();
        handedOut = nullptr;
        raised.clear();
        EventManager::VehicleStart.Add(&OnVehicleStart);
        EventManager::Ads_GamePause.Add(&OnPause);
        EventManager::WinGame.Add(&OnWinGame);
    }
    void TearDown() override {
        // The events are static and keep their handlers between tests. Leaving these registered
        // would add them again in the next SetUp and record each event twice.
        EventManager::VehicleStart.Remove(&OnVehicleStart);
        EventManager::Ads_GamePause.Remove(&OnPause);
        EventManager::WinGame.Remove(&OnWinGame);
        LevelRun::TearDown();
    }
    UIManager& Ui() const { return *View().Game()->uIManager; }
    GG_UI_ProgressBar_Slider& Bar() const { return *Ui().progressBar; }
    // Distance covered, taken as the full start-to-finish distance less what remains: with 200 in
    // all and 150 to go it gives 50. A racer farther from the finish than the start platform gets
    // a negative value, which callers clamp to zero.
    float Progress(VehicleSystem& racer) const {
        LevelManager& level = *View().Level();
        return level.FinishDistance() -
               engine::Distance(racer.GetTransform().Position(), level.finishPlatform->GetTransform().Position());
    }
};

TEST_F(Level, TheLevelStartHandsOutItsOwnListAndSetsUpTheRowTheBarAndTheCoins) {
    // The second argument is the player's level counter, and the bar shows it as "Level 7"
    // although level 2 is the one being played.
    Start(2, 7, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    LevelManager& level = *View().Level();
    EXPECT_EQ(handedOut, &level.optimalTypes) << "the list object itself, not a copy";
    EXPECT_TRUE(Ui().controlPanel->controlPanel->ActiveSelf());

    const float distance = engine::Distance(level.startPlatform->GetTransform().Position(),
                                            level.finishPlatform->GetTransform().Position());
    EXPECT_FLOAT_EQ(level.FinishDistance(), distance);
    // The slider's range is the full distance in world units, so its value can be set to the
    // distance covered without scaling.
    EXPECT_FLOAT_EQ(Bar().playerProgressSlider->MaxValue(), distance);
    EXPECT_FLOAT_EQ(Bar().enemyProgressSlider->MinValue(), 0.0f);
    EXPECT_EQ(Bar().currentLevelText->GetText(), "Level 7") << "the player's level counter";
    EXPECT_FALSE(Bar().sliderPanel->ActiveSelf()) << "the bar opens with the race";
    EXPECT_TRUE(Ui().coinPanel->coinPanel->ActiveSelf());
    EXPECT_EQ(Ui().coinPanel->coinText->GetText(), std::to_string(run->Assets().gameData.coin));
}

TEST_F(Level, TheSlidersFollowBothRacersEveryFrameAndTheRaceStartSwapsCoinsForTheBar) {
    Start(1, 1, "good");
    // The player is tested for null first, since the condition is also evaluated in frames before
    // there is one.
    ASSERT_TRUE(RunUntil([&] { return View().Player() && View().Player()->startRace; }));
    // Gives the panels one frame to react after startRace is seen.
    Frames(1);
    EXPECT_TRUE(Bar().sliderPanel->ActiveSelf());
    EXPECT_FALSE(Ui().coinPanel->coinPanel->ActiveSelf());
    for (int second = 0; second < 4; ++second) {
        Seconds(1.0);
        // The sequence ran earlier in this frame, before the physics of the next one moved anybody.
        EXPECT_NEAR(Bar().playerProgressSlider->Value(), std::max(0.0f, Progress(*View().Player())), 0.5f);
        EXPECT_NEAR(Bar().enemyProgressSlider->Value(), std::max(0.0f, Progress(*View().Enemy())), 0.5f);
    }
    // Without this the loop could pass with a bar that never moves, if the player stood still as
    // well.
    EXPECT_GT(Bar().playerProgressSlider->Value(), 50.0f);
}

TEST_F(Level, AWinWithAStreakWaitsForTheBonusRoadThenTheWinPanelPaysAndTheFlowGoesOn) {
    Start(1, 1, "good");
    ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }));
    Frames(1);
    PerfectManager& perfect = *Ui().perfectManager;
    GG_UI_WinPanel& win = *Ui().winPanel;
    ASSERT_GT(perfect.perfectCount, 0) << "the good player switches inside the counters";
    // Copied now because the bonus road uses up the streak, and the reward is worked out from this
    // total later.
    const int streak = perfect.gameEndTotalPerfectCount;
    EXPECT_TRUE(View().Level()->Won());
    EXPECT_FALSE(Bar().sliderPanel->ActiveSelf());
    EXPECT_FALSE(Ui().controlPanel->controlPanel->ActiveSelf());
    EXPECT_EQ(raised, std::vector<std::string>{"Ads_GamePause"});
    EXPECT_FALSE(win.winPanel->ActiveSelf()) << "the streak is spent on the bonus road first";

    ASSERT_TRUE(RunUntil([&] { return perfect.perfectCount == 0; }, 30));
    // Read only after the streak has run down, so the difference checked at the end is the win
    // panel's payment alone.
    const int coinsBefore = run->Assets().gameData.coin;
    ASSERT_TRUE(RunUntil([&] { return win.IsRewardOffered(); }, 5));
    EXPECT_TRUE(win.winPanel->ActiveSelf());
    // The streak adds to a factor of one: a streak of 3 pays four times the base reward.
    EXPECT_EQ(win.earnedCoin, GG_UI_WinPanel::BaseReward(1) * (streak + 1));
    // The second event is WinGame, which must come after the reward is taken; the comparison below
    // checks the order too.
    ASSERT_TRUE(RunUntil([&] { return raised.size() == 2; }, 5)) << "the player takes the reward";
    EXPECT_EQ(raised, (std::vector<std::string>{"Ads_GamePause", "WinGame"}));
    EXPECT_EQ(run->Assets().gameData.coin, coinsBefore + win.earnedCoin);
}

TEST_F(Level, ALossOpensTheLosePanelAndTheEndOfABonusRunOpensItAgain) {
    Start(1, 1, std::make_unique<test::HandsOff>());
    // HandsOff does not start the race by itself, so the test waits for the prompt and taps once.
    // After that the player makes no move and loses.
    ASSERT_TRUE(RunUntil([&] { return View().WaitingForTap(); }));
    ASSERT_TRUE(View().TapStart());
    ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }));
    GG_UI_LosePanel& lose = *Ui().losePanel;
    EXPECT_FALSE(View().Level()->Won());
    EXPECT_TRUE(lose.losePanel->ActiveSelf());
    EXPECT_FALSE(Ui().perfectManager->perfectPanel->ActiveSelf());
    EXPECT_FALSE(Bar().sliderPanel->ActiveSelf());
    EXPECT_FALSE(Ui().controlPanel->controlPanel->ActiveSelf());
    EXPECT_EQ(raised, std::vector<std::string>{"Ads_GamePause"});

    // Closed first so that the panel seen open below must have been opened by the event, not left
    // over from the loss.
    lose.ClosePanel();
    // Raised by hand to stand for the end of a bonus run. The handler has to choose a panel by the
    // result of the level.
    EventManager::PerfectManagerPerfectlyDone.Raise();
    EXPECT_TRUE(lose.losePanel->ActiveSelf()) << "after a loss the lose panel is the one to open";
}

TEST_F(Level, AStartKindWithoutAButtonMarksNothing) {
    Start(1, 1, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] { return View().Level() != nullptr; }));
    // Must be changed between the level's creation and its start, which is when the row of buttons
    // is set up from it.
    View().Level()->startVehicleType = VehicleType::Tram;  // the row offers Motorcycle and SpeedBoat
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    Frames(2);
    // No button may be selected as a fallback when none matches the start kind.
    for (const auto& button : Ui().controlPanel->selectButtons) EXPECT_FALSE(button->IsSelected());
}

}  // namespace
