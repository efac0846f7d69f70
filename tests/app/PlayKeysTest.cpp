/*
 * Plays a real level through SimRun and feeds it key presses, to check which screen a key reaches:
 * the lose panel, an ad, the win panel or the consent dialog. Each frame opens a keyboard frame,
 * injects the pending key, advances the run and then calls HandlePlayKeys on the run's world. A
 * test calls Start first, queues a key with Escape or the key field, and then plays frames, the
 * first of which consumes it. Keyboard and services are reached through statics, so presenters are
 * detached and the keyboard reset when a test ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Play.h"
#include "core/GameManager.h"
#include "platform/app/Keyboard.h"
#include "platform/sdk/LocalAdMediationSdk.h"
#include "platform/sdk/Services.h"
#include "platform/ui/Button.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/window/AdScreen.h"
#include "platform/window/ConsentScreen.h"
#include "services/consent/GdprConsentManager.h"
#include "sim/RaceBot.h"
#include "sim/RaceView.h"
#include "sim/SimRun.h"

namespace {

/// A built-in bot that plays the race but leaves the level-end panels to the keyboard.
class RacesButLeavesThePanels : public RaceBot {
public:
    explicit RacesButLeavesThePanels(std::unique_ptr<RaceBot> bot) : inner(std::move(bot)) {}
    // The base class is told as well as the inner bot, so both begin the level from the same time.
    void LevelLoaded(double time) override {
        RaceBot::LevelLoaded(time);
        inner->LevelLoaded(time);
    }
    void Frame(const RaceView& view, double time) override {
        // While either panel shows, the inner bot gets no frames, so only a key can answer the
        // panel; the bot resumes once both are gone.
        if (!view.WinShown() && !view.LoseShown()) inner->Frame(view, time);
    }

private:
    std::unique_ptr<RaceBot> inner;
};

/// Presses nothing: the keys do.
class HandsOff : public RaceBot {
public:
    void Frame(const RaceView&, double) override {}
};

// Level 1 played by a bot (good: won; idle: lost; none: only the keys) in a real run, with the keyboard's presses
// handled as the window does each frame.
struct KeysOnALevel : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's profile. Tests
    // within one process share the path, so Start empties it first.
    std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("racer-keys-" + std::to_string(getpid()));
    std::unique_ptr<SimRun> run;

    // An ASSERT in here returns only from this function, so tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop before they use a null run.
    void Start(const char* player) {
        std::filesystem::remove_all(profile);
        SimOptions options;
        const char* content = std::getenv("RACER_CONTENT_DIR");
        ASSERT_NE(content, nullptr) << "RACER_CONTENT_DIR names the content folder";
        options.contentDir = content;
        options.profile = profile;
        options.level = 1;
        std::string error;
        // A null player gives HandsOff, so nothing but the keys acts on the level.
        std::unique_ptr<RaceBot> bot = player ? MakeRaceBot(player, 1, error) : std::make_unique<HandsOff>();
        ASSERT_TRUE(bot) << error;
        run = SimRun::Create(options, std::make_unique<RacesButLeavesThePanels>(std::move(bot)), error);
        ASSERT_TRUE(run) << error;
        ASSERT_TRUE(run->Start(error)) << error;
        engine::Keyboard::Reset();
    }
    void TearDown() override {
        // The run is destroyed before its profile folder is deleted, so it is not left working on
        // missing files.
        run.reset();
        engine::Keyboard::Reset();
        std::filesystem::remove_all(profile);
    }
    /// Frames (with the keys handled in each) until `done` or `seconds` of game time.
    template <class Done>
    bool FramesUntil(Done done, double seconds, engine::AdScreen* adScreen = nullptr,
                     engine::ConsentScreen* consent = nullptr) {
        // The frame count is truncated, and done is checked only after a frame has run: a
        // condition that already holds still costs one frame, and a queued key is spent on it.
        for (int i = 0; i < static_cast<int>(seconds / SimRun::kFrame); ++i) {
            engine::Keyboard::BeginFrame();
            // As the window's input pump: the key goes down after the frame began.
            if (escape) key = engine::Key::Escape;
            engine::Keyboard::Press(key);
            engine::Keyboard::Release(key);
            // Both are cleared after one use, so a queued key is pressed in a single frame,
            // however many follow.
            escape = false;
            key = engine::Key::Unknown;
            run->Frame();
            HandlePlayKeys(run->World(), adScreen, nullptr, consent);
            if (done()) return true;
        }
        return false;
    }
    // The condition is never met, so the full time is played.
    void Frames(double seconds, engine::AdScreen* adScreen = nullptr, engine::ConsentScreen* consent = nullptr) {
        FramesUntil([] { return false; }, seconds, adScreen, consent);
    }
    /// Esc goes down and up before the next frame; the frame's keys are handled after it ran.
    void Escape() { escape = true; }
    bool escape = false;
    /// Goes down and up before the next frame, as Esc does.
    engine::Key key = engine::Key::Unknown;
    const RaceView& View() { return run->View(); }
    int Coins() { return run->Assets().gameData.coin; }
};

TEST_F(KeysOnALevel, EscOnTheLosePanelGivesUpOnceItsNoThanksShows) {
    ASSERT_NO_FATAL_FAILURE(Start("idle"));
    ASSERT_TRUE(FramesUntil([&] { return View().LoseShown(); }, 120)) << "the idle player loses level 1";
    Escape();
    // The first Esc falls at the start of these 0.2 s, before the button shows. With the 1.0 s
    // below, the second comes about 1.2 s after the panel opened.
    Frames(0.2);
    EXPECT_TRUE(View().LoseShown()) << "no thanks shows a second after the panel opens: Esc before it does nothing";
    Frames(1.0);
    ASSERT_TRUE(View().CanGiveUp());
    Escape();
    ASSERT_TRUE(FramesUntil([&] { return View().WaitingForTap(); }, 10)) << "the level starts again";
    EXPECT_EQ(run->World().ActiveSceneName(), "A Level 1");
}

TEST_F(KeysOnALevel, EscOnTheAdScreenClosesItEarlyAndThenTakesThePlainReward) {
    ASSERT_NO_FATAL_FAILURE(Start("good"));
    engine::AdScreen adScreen(run->World());
    // Declared after adScreen and so destroyed before it: the presenter is detached while the
    // screen still exists, also when an ASSERT leaves the test early.
    struct Presenting {
        engine::LocalAdMediationSdk* ads;
        ~Presenting() { ads->SetPresenter(nullptr); }
    } presenting{engine::Services::Local()->ads};
    presenting.ads->SetPresenter(&adScreen);
    ASSERT_TRUE(FramesUntil([&] { return View().RewardOffered() && View().CanDouble(); }, 180, &adScreen))
        << "the good player wins level 1 and the doubling offer can pay";
    const int before = Coins();
    ASSERT_TRUE(View().PressDouble());
    ASSERT_TRUE(FramesUntil([&] { return adScreen.IsShowing(); }, 2, &adScreen));
    Escape();
    Frames(0.1, &adScreen);
    EXPECT_FALSE(adScreen.IsShowing());
    // Half a second more gives a late payment time to show up in the coins.
    Frames(0.5, &adScreen);
    EXPECT_EQ(Coins(), before) << "an ad closed early pays nothing";
    EXPECT_TRUE(View().WinShown());
    EXPECT_FALSE(View().RewardTaken());

    Escape();
    ASSERT_TRUE(FramesUntil([&] { return run->World().ActiveSceneName() == "A Level 2"; }, 10, &adScreen))
        << "Esc on the win panel takes the plain reward and the next level loads";
    EXPECT_GT(Coins(), before);
}

TEST_F(KeysOnALevel, TheFirstRunConsentDialogTakesTheKeysUntilItIsAnswered) {
    ASSERT_NO_FATAL_FAILURE(Start(nullptr));
    engine::ConsentScreen consent(run->World());
    struct Presenting {
        engine::LocalConsentDialog* dialog;
        ~Presenting() { dialog->SetPresenter(nullptr); }
    } presenting{engine::Services::Local()->consent};
    presenting.dialog->SetPresenter(&consent);
    ASSERT_TRUE(FramesUntil([&] { return consent.IsShowing(); }, 3, nullptr, &consent));
    ASSERT_TRUE(View().WaitingForTap());
    for (engine::Key k : {engine::Key::Space, engine::Key::Escape, engine::Key::Digit3}) {
        key = k;
        Frames(0.1, nullptr, &consent);
    }
    EXPECT_TRUE(consent.IsShowing()) << "a key that is no choice answered the dialog";
    EXPECT_TRUE(View().WaitingForTap()) << "a key reached the start screen under the dialog";
    EXPECT_FALSE(Velmoran::GDPR::GdprConsentManager::IsGDPRVerified);
    key = engine::Key::Digit2;  // DECLINE
    ASSERT_TRUE(FramesUntil([] { return Velmoran::GDPR::GdprConsentManager::IsGDPRVerified; }, 1, nullptr, &consent));
    EXPECT_FALSE(consent.IsShowing());
    EXPECT_FALSE(Velmoran::GDPR::GdprConsentManager::HasAnalyticsConsent());
    // The key that was ignored under the dialog is used again, so the only difference is that the
    // dialog has been answered.
    key = engine::Key::Space;
    EXPECT_TRUE(FramesUntil([&] { return !View().WaitingForTap(); }, 1, nullptr, &consent))
        << "once answered, Space taps the start screen";
}

}  // namespace
