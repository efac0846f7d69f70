#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Play.h"
#include "platform/storage/Preferences.h"
#include "platform/window/RunWindowed.h"
#include "platform/window/Window.h"

namespace {

/// `racer play` in a window (offscreen) for a few frames, twice on one profile: F11 (or
/// Alt+Enter) switches to fullscreen, and the next start opens the window as it was left.
struct RememberedWindow : ::testing::Test {
    std::filesystem::path profile = std::filesystem::temp_directory_path() / ("racer-window-" + std::to_string(getpid()));

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::filesystem::remove_all(profile);
    }
    void TearDown() override { std::filesystem::remove_all(profile); }

    /// Plays 20 frames, pushing `keys` (with Alt held when `alt`) after the 5th; fills whether the
    /// window was fullscreen at its first frame and at its last. False when no window opened.
    bool Play(std::initializer_list<SDL_Keycode> keys, bool& fullscreenFirst, bool& fullscreenLast) {
        PlayOptions play;
        const char* content = std::getenv("RACER_CONTENT_DIR");
        if (!content) return false;
        play.contentDir = content;
        play.profile = profile;
        play.size = "180x320";
        play.frames = 20;
        int drawn = 0;
        play.afterEachFrame = [&](engine::WindowFrame& frame) {
            if (++drawn == 1) fullscreenFirst = frame.window.IsFullscreen();
            fullscreenLast = frame.window.IsFullscreen();
            if (drawn != 5) return;
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
                for (SDL_Keycode key : keys) {
                    SDL_Event e{};
                    e.type = type;
                    e.key.keysym.sym = key;
                    SDL_PushEvent(&e);
                }
        };
        return RunPlay(play) == 0 && drawn == 20;
    }
    int Stored(const char* key) {
        engine::Preferences& prefs = engine::Preferences::Open(profile);
        const int value = prefs.GetInt(key, -1);
        engine::Preferences::CloseCurrent();
        return value;
    }
};

TEST_F(RememberedWindow, FullscreenSwitchesOnF11AndAltEnterAndTheNextStartOpensAsLeft) {
    bool first = false, last = false;
    if (!Play({SDLK_F11}, first, last)) GTEST_SKIP() << "no window could be opened";
    EXPECT_FALSE(first);
    EXPECT_TRUE(last) << "F11 did not go fullscreen";
    EXPECT_EQ(Stored("window.fullscreen"), 1);
    EXPECT_EQ(Stored("window.width"), 180) << "the windowed size is the one kept";

    ASSERT_TRUE(Play({SDLK_LALT, SDLK_RETURN}, first, last));
    EXPECT_TRUE(first) << "the window did not open fullscreen as it was left";
    EXPECT_FALSE(last) << "Alt+Enter did not leave fullscreen";
    EXPECT_EQ(Stored("window.fullscreen"), 0);
}

}  // namespace
