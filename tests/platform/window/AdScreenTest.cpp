/*
 * Drives the full-screen ad over a game button and checks who gets a press, what the close reports
 * and what the countdown says. Show presents an ad whose callback appends to outcomes, Frames lets
 * time pass by ticking the world, and ClickClose plays the player. The outcome arrives when the ad
 * is closed or replaced, not when the countdown ends, so the tests look at outcomes both before
 * and after the close. The last test puts the same screen behind the local ad SDK and listens to
 * the SDK's events instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/LocalAdMediationSdk.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/AdScreen.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// A phone-sized screen with one game button filling it, as a panel's offer would lie under an ad.
struct AdScreenScene : ::testing::Test {
    // The screen is given the world, so it is declared after it and destroyed before it.
    World world;
    AdScreen screen{world};
    Button* gameButton = nullptr;
    int gamePresses = 0;
    std::vector<AdOutcome> outcomes;

    void SetUp() override {
        RenderState::Of(world).SetScreenSize(360, 640);
        Canvas* canvas = Canvas::Create("Game");
        RectTransform* rect = CreateUiNode("Offer", &canvas->GetTransform());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->GetGameObject().AddComponent<Image>();
        gameButton = rect->GetGameObject().AddComponent<Button>();
        gameButton->onClick.AddListener([this] { ++gamePresses; });
    }
    void Frames(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole number of frames: 1.5 s gives 90
        // ticks, one kFrame gives one, and 0 gives none.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) world.Tick(kFrame);
    }
    void Show(double watchSeconds) {
        screen.Present(AdInfo{"unit", AdFormat::Rewarded, "LocalNetwork", {}, 0.01}, watchSeconds,
                       [this](AdOutcome o) { outcomes.push_back(o); });
    }
    // Returns false when there is no close button, so a test can assert on it without checking the
    // pointer first.
    bool ClickClose() {
        Button* close = screen.CloseButton();
        return close && UiInput::PressButton(*close);
    }
};

TEST_F(AdScreenScene, CoversTheGameSoOnlyItsCloseButtonTakesAPress) {
    Show(2.0);
    ASSERT_TRUE(screen.IsShowing());
    UiSystem& ui = UiSystem::Of(world);
    // The point is the centre of the 360 × 640 screen, where the game button lies too; a null
    // result means that the cover hides it and offers no control of its own there.
    EXPECT_EQ(ui.ControlAt({180, 320}), nullptr) << "the backdrop swallows a press in the middle";
    EXPECT_FALSE(UiInput::PressButton(*gameButton));
    EXPECT_EQ(gamePresses, 0);
    const Rect closeRect = screen.CloseButton()->GetRectTransform()->ScreenRect();
    EXPECT_GT(closeRect.x, 180.0f) << "the close button sits at the top right";
    EXPECT_GT(closeRect.y, 320.0f);
    EXPECT_EQ(ui.ControlAt(closeRect.Center()), screen.CloseButton());
}

TEST_F(AdScreenScene, TheCountdownDecidesWhatTheCloseMeans) {
    // The ad lasts 2.5 s in every round. Closing at 0 or 1.5 s comes too soon, while 2.6 s is past
    // the end and counts as watched.
    const struct {
        double closeAfter;
        AdOutcome outcome;
        std::string text;
    } cases[] = {
        {0.0, AdOutcome::ClosedEarly, "Reward in 3"},
        {1.5, AdOutcome::ClosedEarly, "Reward in 2"},
        {2.6, AdOutcome::Watched, "Reward earned"},
    };
    for (const auto& c : cases) {
        // Cleared for every round so that the comparison below sees the outcome of this ad alone.
        outcomes.clear();
        Show(2.5);
        Frames(c.closeAfter);
        EXPECT_EQ(screen.CountdownText(), c.text) << c.closeAfter;
        EXPECT_TRUE(outcomes.empty()) << "nothing is decided before the player closes";
        ASSERT_TRUE(ClickClose()) << c.closeAfter;
        EXPECT_EQ(outcomes, std::vector<AdOutcome>{c.outcome}) << c.closeAfter;
        EXPECT_FALSE(screen.IsShowing());
        Frames(kFrame);
    }
    EXPECT_TRUE(UiInput::PressButton(*gameButton)) << "the game takes presses again once the ad is closed";
    EXPECT_EQ(gamePresses, 1);
}

TEST_F(AdScreenScene, TheCountdownRunsOnRealTimeWhateverTheTimeScale) {
    // A time scale of 0 stops scaled time completely, so a countdown that used it would never
    // finish in the 1.1 s that follow.
    world.GetTime().timeScale = 0.0f;
    Show(1.0);
    Frames(1.1);
    EXPECT_EQ(screen.CountdownText(), "Reward earned");
    ASSERT_TRUE(ClickClose());
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::Watched});
}

TEST_F(AdScreenScene, ASecondAdReplacesTheFirstWhichClosesEarlyAndAWithdrawnAdSaysNothing) {
    Show(1.0);
    // Twice the ad's length passes, so its countdown is over. Being replaced still counts as
    // closed early, because the player never pressed close.
    Frames(2.0);
    Show(1.0);
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::ClosedEarly});
    EXPECT_TRUE(screen.IsShowing());
    // Withdrawing takes the ad down without calling its callback: a frame later the list still
    // holds just the first ad's outcome.
    screen.Withdraw();
    EXPECT_FALSE(screen.IsShowing());
    Frames(kFrame);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(UiInput::PressButton(*gameButton));
}

TEST_F(AdScreenScene, StaysUpThroughASceneLoad) {
    world.RegisterScene("Next", 0, [] {});
    Show(1.0);
    world.LoadScene("Next");
    Frames(0.5);
    ASSERT_TRUE(screen.IsShowing());
    // Together with the 0.5 s above this makes 1.1 s, past the end of the one-second ad, so the
    // close after the load has to report it as watched.
    Frames(0.6);
    ASSERT_TRUE(ClickClose());
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::Watched});
}

// The local ad stand-in with the screen as its presenter: the player's close is what the game hears.
TEST_F(AdScreenScene, TheStandInRewardsOnlyAnAdWatchedToTheEndOnScreen) {
    for (bool waitForTheEnd : {false, true}) {
        ServiceContext context{std::make_shared<ServiceRecorder>(), std::make_shared<ServiceSettingsStore>()};
        AdSettings& s = context.settings->Edit().ads;
        // With no waiting time for initialising and loading, one frame after each call is enough
        // to get to the next stage.
        s.initSeconds = s.loadSeconds = 0;
        s.watchSeconds = 1.0;
        LocalAdMediationSdk sdk{context, [] { return true; }};
        sdk.SetPresenter(&screen);
        std::vector<std::string> heard;
        sdk.rewardedReceivedReward.Add([&](const std::string&, const AdReward&, const AdInfo&) { heard.push_back("reward"); });
        sdk.rewardedHidden.Add([&](const std::string&, const AdInfo&) { heard.push_back("hidden"); });
        const std::string unit = AccountSettings::RewardedAdUnitId();
        sdk.SetSdkKey(AccountSettings::AdSdkKey());
        sdk.InitializeSdk();
        Frames(kFrame);
        sdk.LoadRewardedAd(unit);
        Frames(kFrame);
        ASSERT_TRUE(sdk.IsRewardedAdReady(unit));
        sdk.ShowRewardedAd(unit, "", "");
        Frames(kFrame);
        ASSERT_TRUE(screen.IsShowing());
        // The ad lasts 1.0 s, so 1.2 s is past its end and 0.5 s is not. Either way the SDK
        // reports nothing until the close.
        Frames(waitForTheEnd ? 1.2 : 0.5);
        EXPECT_TRUE(heard.empty()) << "the ad waits for the player";
        ASSERT_TRUE(ClickClose());
        Frames(kFrame);
        // A fully watched ad reports the reward before it reports being hidden; one closed early
        // reports only the latter.
        const std::vector<std::string> expected =
            waitForTheEnd ? std::vector<std::string>{"reward", "hidden"} : std::vector<std::string>{"hidden"};
        EXPECT_EQ(heard, expected);
        // Detaches the screen before this round's SDK is destroyed, as the fixture's screen lives
        // on into the next round.
        sdk.SetPresenter(nullptr);
    }
}

}  // namespace
