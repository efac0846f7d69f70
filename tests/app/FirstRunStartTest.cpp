#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Play.h"
#include "platform/runtime/World.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/sdk/Services.h"
#include "platform/window/RunWindowed.h"
#include "platform/window/Window.h"
#include "services/consent/GdprConsentManager.h"
#include "sim/RaceView.h"

namespace {

using Velmoran::GDPR::GdprConsentManager;

void PushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void PushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
}

bool DialogShowing() {
    engine::LocalServices* local = engine::Services::Local();
    return local && local->consent && local->consent->DialogShowing();
}

/// `racer play` on a fresh profile in a window (offscreen), as a person at it: the consent dialog
/// comes a moment after launch. The player taps the start screen (a click in its middle, and
/// Space) on every frame before the dialog shows, declines the dialog with 2, and then taps once.
struct FirstRunStart : ::testing::Test {
    std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("racer-first-run-" + std::to_string(getpid()));

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        // The machine's network is no part of this: the no-internet notice would stop the game.
        std::ofstream(profile / "services.json") << R"({"network": {"reachability": "local"}})";
    }
    void TearDown() override { std::filesystem::remove_all(profile); }
};

TEST_F(FirstRunStart, NoTapStartsTheRaceBeforeTheConsentDialogIsAnswered) {
    const char* content = std::getenv("RACER_CONTENT_DIR");
    ASSERT_NE(content, nullptr) << "RACER_CONTENT_DIR names the content folder";
    PlayOptions play;
    play.contentDir = content;
    play.profile = profile;
    play.size = "180x320";
    play.frames = 240;

    int earlyTaps = 0;
    bool dialogSeen = false;
    bool startedBeforeAnswer = false;
    bool waitingOnceAnswered = false;
    int answeredAt = -1;
    int drawn = 0;
    bool startedAfterAnswer = false;
    RaceView view;
    play.afterEachFrame = [&](engine::WindowFrame&) {
        ++drawn;
        view.Refresh(engine::World::Current());
        // The start screen that took a tap no longer waits for one.
        const bool started = view.StartScreen() && !view.WaitingForTap();
        if (!GdprConsentManager::IsGDPRVerified) {
            if (started) startedBeforeAnswer = true;
            if (!DialogShowing()) {
                // Still before the dialog: this tap reaches the window before the dialog can.
                if (!dialogSeen && view.WaitingForTap()) {
                    PushClick(90, 160);
                    PushKey(SDLK_SPACE);
                    ++earlyTaps;
                }
                return;
            }
            if (!dialogSeen) PushKey(SDLK_2);  // DECLINE
            dialogSeen = true;
            return;
        }
        if (answeredAt < 0) {
            answeredAt = drawn;
            waitingOnceAnswered = view.WaitingForTap();
        }
        if (drawn == answeredAt + 2) PushClick(90, 160);
        if (drawn > answeredAt + 2 && started) startedAfterAnswer = true;
    };
    if (RunPlay(play) != 0 || drawn == 0) GTEST_SKIP() << "no window could be opened";

    ASSERT_TRUE(dialogSeen) << "a first run asks for consent";
    EXPECT_GT(earlyTaps, 0) << "no tap came before the dialog showed";
    EXPECT_FALSE(startedBeforeAnswer) << "a tap before the dialog started the race under it";
    ASSERT_GE(answeredAt, 0) << "the dialog was not answered";
    EXPECT_FALSE(GdprConsentManager::HasAnalyticsConsent()) << "2 declines";
    EXPECT_TRUE(waitingOnceAnswered) << "the start screen waits for a tap once the dialog is answered";
    EXPECT_TRUE(startedAfterAnswer) << "once answered, a tap starts the race";
}

}  // namespace
