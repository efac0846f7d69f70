/*
 * Plays a level's start screen frame by frame and checks when a tap counts, when the race begins
 * and how the prompt text scales. The fixture hooks static handlers onto the event bus, and these
 * append to the log of the running fixture, noting the button and screen state at the moment of
 * the event. Tests press through the UI input, advance frames, then compare the log and the real
 * clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputController.h"
#include "core/TapToStart.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "track/PlatformCreator.h"
#include "ui/RaceUiFixture.h"
#include "ui/UIManager.h"

namespace {

/// A level's interface with its start screen, the input gate of the run, and the game manager's
/// hand-out of references; a log of the start events with the real time they came at.
struct StartScreen : ::testing::Test {
    test::RaceUi race{{VehicleType::Motorcycle, VehicleType::SUV}};
    InputController* gate = engine::GameObject::Create("InputController")->AddComponent<InputController>();
    std::vector<std::string> log;
    // The bus handlers are static and have no `this`, so they reach the running fixture through
    // this pointer. It is set before they are added.
    static StartScreen* current;

    void SetUp() override {
        current = this;
        EventManager::VehicleStartRace.Add(&StartScreen::OnStartRace);
        EventManager::Ads_GameStart.Add(&StartScreen::OnAdsStart);
        EventManager::VehicleChange.Add(&StartScreen::OnChange);
        // A level's track record (the perfect meter reads it), then the game manager's hand-out of
        // references in the level's first frame.
        engine::GameObject::Create("Platforms")->AddComponent<PlatformCreator>();
        engine::GameObject* holder = engine::GameObject::Create("GameManager");
        holder->SetActive(false);  // only its references matter here
        auto* gm = holder->AddComponent<GameManager>();
        gm->uIManager = race.ui.uIManager;
        // The manager's references must be filled in before this, because listeners receive the
        // manager itself.
        EventManager::SetVariable.Raise(gm);
        race.ui.controlPanel->OpenPanel();
    }
    void TearDown() override {
        // The handlers dereference `current`, so they leave the bus before it becomes null.
        EventManager::VehicleStartRace.Remove(&StartScreen::OnStartRace);
        EventManager::Ads_GameStart.Remove(&StartScreen::OnAdsStart);
        EventManager::VehicleChange.Remove(&StartScreen::OnChange);
        current = nullptr;
    }
    static void OnStartRace() {
        bool imagesOn = current->ImagesOn();
        current->log.push_back(std::string("start race, images ") + (imagesOn ? "on" : "off") + ", screen " +
                               (current->race.ui.tapToStart->GetGameObject().ActiveSelf() ? "shown" : "gone"));
    }
    static void OnAdsStart() { current->log.push_back(std::string("ads start, images ") + (current->ImagesOn() ? "on" : "off")); }
    static void OnChange(VehicleType kind) { current->log.push_back("change " + std::string(ToString(kind))); }

    // One disabled image is enough for false.
    bool ImagesOn() const {
        for (const auto& b : race.ui.controlPanel->selectButtons)
            if (!b->buttonImage->IsEnabled()) return false;
        return true;
    }
    // True means that the button took the press, not that the game acted on it; a closed gate
    // still gives true.
    bool Tap() { return engine::UiInput::PressButton(*race.ui.tapToStart->startButton); }
    bool PressSelect(size_t i) {
        return engine::UiInput::PressButton(
            *race.ui.controlPanel->selectButtons[i]->GetGameObject().GetComponent<engine::Button>());
    }
};
StartScreen* StartScreen::current = nullptr;

TEST_F(StartScreen, SelectionButtonsAreOffUntilTheTapThenTheRaceStartsAfterAShortRealDelay) {
    race.Frames(2);
    EXPECT_FALSE(ImagesOn()) << "the selection buttons take no press while the screen waits";
    EXPECT_FALSE(PressSelect(1));
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(Tap());
    EXPECT_TRUE(race.ui.tapToStart->startGame);
    EXPECT_FALSE(gate->IsInputAvailable()) << "the tap closes the double-tap gate";
    // The wait gives up after one real second, so a start that never comes fails the checks
    // instead of hanging.
    const double tapTime = engine::Time::RealTimeSinceStartup();
    while (log.empty() && engine::Time::RealTimeSinceStartup() < tapTime + 1.0) race.Frames(1);
    const double startTime = engine::Time::RealTimeSinceStartup();

    // The loop stops after the first frame that logs something, so both events must come in that
    // same frame, with the images switched on between them.
    EXPECT_EQ(log, (std::vector<std::string>{"start race, images off, screen gone", "ads start, images on"}));
    EXPECT_GE(startTime - tapTime, TapToStart::kStartDelay);
    // The start can only be seen at a frame's end, hence three frames (0.05 s) of slack; 1e-6
    // absorbs rounding.
    EXPECT_LE(startTime - tapTime, TapToStart::kStartDelay + 3.0 / 60 + 1e-6);
    EXPECT_TRUE(PressSelect(1)) << "the buttons work once the race runs";
    EXPECT_EQ(log.back(), "change SUV");
}

TEST_F(StartScreen, ATapWhileTheGateIsClosedIsDropped) {
    race.Frames(2);
    gate->EnableInputAfterDelay(TapToStart::kInputDelay);  // a shop opened just now
    race.Frames(30);                                       // 0.5 s later
    EXPECT_TRUE(Tap()) << "the press reaches the start button";
    EXPECT_FALSE(race.ui.tapToStart->startGame) << "but the gate drops it";
    // This makes 1.5 s since the gate closed: long enough to show that the dropped tap was not
    // queued, and for the gate to open again.
    race.Frames(60);
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(Tap());
    EXPECT_TRUE(race.ui.tapToStart->startGame);
}

TEST_F(StartScreen, TheTextBreathesOncePerRealSecondEvenWithTimeFrozen) {
    engine::Time::SetTimeScale(0.0f);
    engine::Transform& text = *race.ui.tapToStart->textTransform;
    float lowest = 2.0f, highest = 0.0f;
    // 90 frames are 1.5 s, more than one full breath, so both extremes get sampled.
    for (int frame = 0; frame < 90; ++frame) {
        race.Frames(1);
        if (frame < 1) continue;  // the screen's first pass comes a frame after its first run
        double u = engine::Time::RealTimeSinceStartup();
        // A triangle wave with a period of one second: at u = 0.25, r is 0.05 and the scale 1.05;
        // at 0.5 it peaks at 1.1; at 1.0 it is back to 1.
        double r = std::fmod(0.2 * u, 0.2);
        float expected = 1.0f + static_cast<float>(0.1 - std::fabs(r - 0.1));
        engine::Vec3 scale = text.LocalScale();
        EXPECT_NEAR(scale.x, expected, 1e-4f) << "at real time " << u;
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        lowest = std::min(lowest, scale.x);
        highest = std::max(highest, scale.x);
    }
    EXPECT_NEAR(lowest, 1.0f, 0.01f);
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    // The time scale is global, so it is restored for later tests. The loop uses EXPECT, which
    // does not return early, so a mismatch still gets here.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
