/*
 * Runs the whole window loop for a few frames at a time and checks how it paces itself, ticks the
 * world and ends. The frame callback is both probe and control: it records what it sees, injects
 * events or signals, and returns false to stop. The tests separate three clocks: real time between
 * draws, game time given to the world, and the count of ticks. Optional callbacks take over the
 * ticking or draw a last frame on quitting. Tests that need a window skip themselves when none can
 * be opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GlFixture.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/AppActivity.h"
#include "platform/window/RunWindowed.h"

#include <stb_image.h>

using namespace engine;

namespace {

/// Options for a loop test, or a skip when no window can be had at all.
WindowOptions LoopOptions() {
    // The last argument 0 keeps a driver already chosen in the environment; offscreen is only the
    // fallback.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.size = WindowSize{160, 240};
    // Without vsync the display's rate does not set the pace, so the frame cap alone decides the
    // timing.
    o.vsync = false;
    return o;
}

bool CanOpenWindow() {
    std::string why;
    // The small window is a temporary, gone at the end of this statement, before the loop opens
    // its own.
    return test::GlWindow::Open(GlProfile::Core33, {16, 16}, why).window != nullptr;
}

TEST(RunWindowed, TicksTheWorldWithRealTimeAtTheCapAndStopsWhenAsked) {
    if (!CanOpenWindow()) GTEST_SKIP() << "no display and no offscreen driver";
    World world;
    WindowOptions o = LoopOptions();
    o.frameRateCap = 20;
    std::vector<double> deltas;
    auto start = std::chrono::steady_clock::now();
    int code = RunWindowed(world, o, [&](WindowFrame& f) {
        EXPECT_EQ(Screen::Width(), f.window.DrawableSize().width) << "the screen is the window's";
        deltas.push_back(f.realDelta);
        // The frame that returns false has been ticked and counted too: indices 0 to 5 make six.
        return f.index < 5;
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(code, 0);
    ASSERT_EQ(deltas.size(), 6u);
    EXPECT_EQ(Time::FrameCount(), 6u);
    // Five full frame periods of 1/20 s lie between the first frame and the last.
    EXPECT_GE(seconds, 0.24);
    // The lambda is called on the spot. The sum of the deltas must equal the world's unscaled
    // time, so no frame's time is lost or counted twice.
    EXPECT_NEAR(Time::UnscaledTime(), [&] {
        double sum = 0;
        for (double d : deltas) sum += d;
        return sum;
    }(), 1e-3);
}

TEST(RunWindowed, FixedFramesAreOwedByRealTimeWholeAndAStallDropsTheRest) {
    // With 6 ms draws the debt runs 6, 12, 18: the third draw pays one frame of 16.67 and keeps
    // 1.33, and the next payment comes at 19.33, on the sixth.
    constexpr double kFrame = 1.0 / 60.0;
    struct Case {
        const char* what;
        std::vector<double> deltas;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"a display at the frame rate, jittering", {0.0166, 0.0168, 0.0160, 0.0172, 0.0167}, {1, 1, 1, 1, 1}},
        {"a display at half the rate", {1.0 / 30, 1.0 / 30, 1.0 / 30}, {2, 2, 2}},
        {"draws faster than the frame rate", {0.006, 0.006, 0.006, 0.006, 0.006, 0.006, 0.006}, {0, 0, 1, 0, 0, 1, 0}},
        {"a stall of a second, then on time", {1.0, kFrame}, {20, 1}},
    };
    // The debt is passed by reference and carries over from one draw to the next; each call takes
    // the frames it returns out of it.
    for (const Case& c : cases) {
        double owed = 0;
        std::vector<int> frames;
        for (double d : c.deltas) {
            owed += d;
            frames.push_back(WholeFramesOwed(owed, kFrame, 20));
        }
        EXPECT_EQ(frames, c.frames) << c.what;
        // After the stall, 1 s is 60 frames but only 20 are granted. The other 40 must be gone, or
        // the next draw would owe far more than one.
        EXPECT_LT(owed, kFrame) << c.what;
        // The debt may dip below zero by a tenth of a frame. That lets a draw of 16.6 ms, slightly
        // early, still pay its frame instead of alternating between none and two.
        EXPECT_GT(owed, -kFrame * 0.1 - 1e-12) << c.what;
    }
}

TEST(RunWindowed, WithFixedFramesEveryTickIsOneWholeFrameAndGameTimeKeepsUpWithRealTime) {
    if (!CanOpenWindow()) GTEST_SKIP() << "no display and no offscreen driver";
    World world;
    WindowOptions o = LoopOptions();
    o.fixedFrameSeconds = 1.0 / 60;
    // A draw every 40 ms is 2.4 game frames.
    o.frameRateCap = 25;  // slower draws than the game's frames: two or three ticks a draw
    std::vector<double> ticks;
    double real = 0;
    int code = RunWindowed(
        world, o,
        [&](WindowFrame& f) {
            if (f.index > 0) real += f.realDelta;
            return f.index < 12;
        },
        [&](double seconds) {
            // With this callback set the loop leaves the ticking to it, so the world moves only
            // through this Tick. The frame count checked below would exceed the recorded ticks if
            // the loop ticked as well.
            ticks.push_back(seconds);
            world.Tick(seconds);
        });
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(ticks.empty());
    // Exact equality is right here: the same constant is passed through, not a measured
    // difference.
    for (double t : ticks) EXPECT_EQ(t, 1.0 / 60);
    EXPECT_EQ(Time::FrameCount(), ticks.size()) << "every tick went through the callback";
    // Whole frames cannot match real time exactly, so two frames of difference are allowed.
    EXPECT_NEAR(static_cast<double>(ticks.size()) / 60, real, 2.0 / 60) << "the ticks add up to the real time drawn";
}

TEST(RunWindowed, TheFirstFrameShownIsReportedOnceAfterItWasDrawn) {
    if (!CanOpenWindow()) GTEST_SKIP() << "no display and no offscreen driver";
    World world;
    WindowOptions o = LoopOptions();
    std::vector<std::string> seen;
    o.firstFrameShown = [&] { seen.push_back("shown"); };
    int code = RunWindowed(world, o, [&](WindowFrame& f) {
        seen.push_back("frame " + std::to_string(f.index));
        return f.index < 2;
    });
    EXPECT_EQ(code, 0);
    // The report falls between the first frame's callback and the second's, and later frames do
    // not repeat it.
    EXPECT_EQ(seen, (std::vector<std::string>{"frame 0", "shown", "frame 1", "frame 2"}));
}

TEST(RunWindowed, TerminationSignalEndsTheLoopCleanly) {
    if (!CanOpenWindow()) GTEST_SKIP() << "no display and no offscreen driver";
    World world;
    uint64_t frames = 0;
    int code = RunWindowed(world, LoopOptions(), [&](WindowFrame& f) {
        frames = f.index + 1;
        // raise runs the handler before it returns, and this callback still asks to go on, so only
        // the signal can end the loop at three frames. Unhandled, SIGTERM would kill the test
        // process.
        if (f.index == 2) std::raise(SIGTERM);
        return f.index < 100;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 3u);
}

TEST(RunWindowed, AQuitRequestDrawsOneLastFrameForTheQuitCallbackWithoutATick) {
    if (!CanOpenWindow()) GTEST_SKIP() << "no display and no offscreen driver";
    World world;
    uint64_t drawn = 0, quitAt = 0, framesAtQuit = 0;
    int quits = 0;
    int code = RunWindowed(
        world, LoopOptions(),
        [&](WindowFrame& f) {
            drawn = f.index + 1;
            // The quit is requested during the second frame, and the callback keeps returning
            // true, so nothing else ends the loop.
            if (f.index == 1) {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            }
            return true;
        },
        {},
        [&](WindowFrame& f) {
            ++quits;
            quitAt = f.index;
            // Frames 0 and 1 ticked once each; the quit frame has index 2 but adds no tick, so the
            // count stays at 2.
            framesAtQuit = Time::FrameCount();
            EXPECT_GT(f.window.DrawableSize().width, 0) << "the window is still open";
            return true;
        });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(drawn, 2u);
    EXPECT_EQ(quitAt, 2u) << "the quit frame follows the drawn ones";
    EXPECT_EQ(framesAtQuit, 2u) << "the last frame shows the world as it stood, not a tick later";
}

TEST(RunWindowed, MinimisedWindowNeitherTicksNorHandsThePauseToTheWorld) {
    if (!CanOpenWindow()) GTEST_SKIP() << "no display and no offscreen driver";
    World world;
    std::thread restorer;
    uint64_t framesBeforePause = 0;
    double deltaAfterPause = -1;
    auto pushWindowEvent = [](uint32_t id, Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    int code = RunWindowed(world, LoopOptions(), [&](WindowFrame& f) {
        if (f.index == 2) {
            framesBeforePause = Time::FrameCount();
            uint32_t id = f.window.Id();
            pushWindowEvent(id, SDL_WINDOWEVENT_MINIMIZED);
            // No frame callback runs while the window is minimised, so the restoring event has to
            // come from another thread; SDL_PushEvent may be called from any thread. The id is
            // captured by value because the frame object does not outlive the callback.
            restorer = std::thread([id, pushWindowEvent] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                pushWindowEvent(id, SDL_WINDOWEVENT_RESTORED);
            });
        }
        if (f.index == 3) {
            deltaAfterPause = f.realDelta;
            // The one extra tick belongs to this frame, the first after the restore.
            EXPECT_EQ(Time::FrameCount(), framesBeforePause + 1) << "no frame ran while minimised";
            return false;
        }
        return true;
    });
    // Must be joined before the thread object is destroyed, or the program would terminate.
    restorer.join();
    EXPECT_EQ(code, 0);
    EXPECT_GE(deltaAfterPause, 0.0);
    EXPECT_LT(deltaAfterPause, 0.2) << "the 0.4 s spent minimised is not game time";
}

TEST(RunWindowed, TheWindowKeepsTheScreenAwakeAndGoesToTheBackgroundWhenTheGameAsks) {
    if (!CanOpenWindow()) GTEST_SKIP() << "no display and no offscreen driver";
    std::vector<std::string> infos;
    // The listener refers to a local list, so it has to be removed before the test returns, as its
    // last line does.
    Log::SetListener([&](Log::Level level, std::string_view message) {
        if (level == Log::Level::Info) infos.emplace_back(message);
    });
    auto noWindowToMove = [&] {
        return std::any_of(infos.begin(), infos.end(),
                           [](const std::string& m) { return m.find("no window to move") != std::string::npos; });
    };
    World world;
    AppActivity::SetSleepTimeout(AppActivity::kNeverSleep);
    std::vector<bool> saverOn;
    int code = RunWindowed(world, LoopOptions(), [&](WindowFrame& f) {
        // Sampled before the request below, so frame 1 still reads false and the change shows
        // first in frame 2.
        saverOn.push_back(SDL_IsScreenSaverEnabled() == SDL_TRUE);
        if (f.index == 1) {
            AppActivity::MoveTaskToBack();  // the window's to do now, not a log line
            AppActivity::SetSleepTimeout(AppActivity::kSystemSetting);
        }
        return f.index < 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(saverOn, (std::vector<bool>{false, false, true})) << "never sleep, then the system's own from the next frame";
    EXPECT_FALSE(noWindowToMove());
    // Once video is shut down there is no screen saver state left to judge, so that case passes as
    // well.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled() == SDL_TRUE || !SDL_WasInit(SDL_INIT_VIDEO)) << "the system's own after the window closed";
    AppActivity::MoveTaskToBack();
    EXPECT_TRUE(noWindowToMove()) << "with the window gone the request is only logged";
    Log::SetListener(nullptr);
}

TEST(RunWindowed, ScreenshotOfAWorldIsWrittenAtTheRequestedSize) {
    if (!CanOpenWindow()) GTEST_SKIP() << "no display and no offscreen driver";
    World world;
    GameObject* c = GameObject::Create("Camera");
    c->SetTag(Camera::kMainCameraTag);
    c->AddComponent<Camera>();
    auto file = std::filesystem::path(testing::TempDir()) / "loop-screenshot.png";
    // A picture left by an earlier run would otherwise satisfy the size check without anything
    // being written.
    std::filesystem::remove(file);
    WindowOptions o = LoopOptions();
    o.size = WindowSize{128, 96};
    ASSERT_TRUE(RenderScreenshot(world, o, file));
    int w = 0, h = 0, n = 0;
    // Reads the size from the file's header without decoding the pixels.
    ASSERT_TRUE(stbi_info(file.c_str(), &w, &h, &n));
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 96);
    // A path in a folder that does not exist must be reported as false, with the same world and
    // options that worked just before.
    EXPECT_FALSE(RenderScreenshot(world, o, "/nonexistent-folder/shot.png"));
}

}  // namespace
