/*
 * Runs a world in a window at a paced frame rate, and renders single screenshots of one. Each pass
 * of the loop pumps events, advances the world by real time or by whole fixed frames, draws, runs
 * the frame callback, swaps and then sleeps to a schedule. The clock readings, the fixed-frame
 * debt and the schedule are locals of the loop. The window is opened before the renderer and so is
 * destroyed after it, which the renderer needs because it must go while its GL context is current.
 */
#include "platform/window/RunWindowed.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Keyboard.h"
#include "platform/runtime/World.h"
#include "platform/window/ActivityBridge.h"
#include "platform/window/InputPump.h"
#include "platform/window/Renderer.h"
#include "platform/window/ScreenshotView.h"
#include "platform/window/Window.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kDefaultFrameRate = 60;
// While minimised the loop wakes this often to look for the restore.
constexpr int kPausedWaitMilliseconds = 100;
}  // namespace

// Zero or negative counts as unset at both levels, so the result is positive and RunWindowed can
// divide by it.
int FrameRateCap(const WindowOptions& options) {
    if (options.frameRateCap > 0) return options.frameRateCap;
    int target = Application::TargetFrameRate();
    return target > 0 ? target : kDefaultFrameRate;
}

int WholeFramesOwed(double& owed, double frameSeconds, int maxFrames) {
    const double early = frameSeconds * 0.1;
    int frames = 0;
    // With frames of 0.02 s a debt of 0.019 s already pays for one, since 0.018 is enough. That
    // leaves −0.001, and the next call has to make up the difference.
    while (owed >= frameSeconds - early && frames < maxFrames) {
        owed -= frameSeconds;
        ++frames;
    }
    // Five frames of 0.02 s taken from 0.15 s leave 0.05 s, still more than a frame, so it is
    // dropped. A remainder too small for a frame is kept.
    if (frames == maxFrames && owed >= frameSeconds - early) owed = 0;
    return frames;
}

int RunWindowed(World& world, const WindowOptions& options, const WindowFrameCallback& perFrame,
                const WindowTickCallback& tick, const WindowFrameCallback& atQuit) {
    auto window = Window::Open(options);
    if (!window) return 1;
    auto renderer = Renderer::Create(window->Profile());
    if (!renderer) return 1;
    InputPump input(*window);
    input.SyncScreenSize(world);
    Keyboard::Reset();
    ActivityBridge activity(window->Handle());

    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FrameRateCap(options)));
    auto advance = [&](double seconds) {
        if (tick)
            tick(seconds);
        else
            world.Tick(seconds);
    };
    // Zero or negative selects one variable tick per draw. The catch-up limit below is rounded to
    // the nearest whole frame: a cap of 0.1 s over 0.02 s frames allows 5.
    const double fixedFrame = options.fixedFrameSeconds;
    // Whole frames a stall may owe at most: the world's cap on one frame's real time.
    const int maxCatchUp =
        fixedFrame > 0 ? std::max(1, static_cast<int>(world.GetTime().maximumFrameTime / fixedFrame + 0.5)) : 1;
    double owed = 0;
    auto last = Clock::now();
    auto nextFrame = last;
    uint64_t index = 0;
    // The frame handed over has a delta of zero because no tick led to it.
    auto quit = [&] {
        if (!atQuit) return;
        if (options.drawAtQuit) {
            WindowSize size = window->DrawableSize();
            renderer->Render(world, size.width, size.height);
        }
        WindowFrame frame{*window, *renderer, input, index, 0.0};
        atQuit(frame);
    };
    while (true) {
        Keyboard::BeginFrame();
        input.Pump(world);
        if (input.QuitRequested()) {
            quit();
            break;
        }
        if (input.Paused()) {
            input.WaitAndPump(world, kPausedWaitMilliseconds);
            if (input.QuitRequested()) {
                quit();
                break;
            }
            // Restarting the clock and the schedule keeps the pause out of the next delta. The
            // debt in owed stays as it was.
            last = nextFrame = Clock::now();
            continue;
        }
        auto now = Clock::now();
        double delta = std::chrono::duration<double>(now - last).count();
        last = now;
        if (fixedFrame <= 0) {
            advance(delta);
        } else {
            owed += delta;
            // The debt is settled once, in the initialiser. Zero ticks are possible, and the frame
            // is drawn all the same.
            for (int n = WholeFramesOwed(owed, fixedFrame, maxCatchUp); n > 0; --n) advance(fixedFrame);
        }
        activity.Frame();

        WindowSize size = window->DrawableSize();
        renderer->Render(world, size.width, size.height);
        WindowFrame frame{*window, *renderer, input, index++, delta};
        bool keepGoing = !perFrame || perFrame(frame);
        // Swapped even when the callback asked to stop, so the last frame is shown too.
        window->Swap();
        if (frame.index == 0 && options.firstFrameShown) {
            window->Finish();
            options.firstFrameShown();
        }
        if (!keepGoing) break;

        // Pace by a schedule, not by the length of each frame, so small oversleeps do not add up;
        // after a long stall the schedule restarts instead of rushing to catch up.
        nextFrame += period;
        now = Clock::now();
        // A lag shorter than one period is kept and made up by shorter sleeps.
        if (nextFrame < now - period) nextFrame = now;
        std::this_thread::sleep_until(nextFrame);
    }
    return 0;
}

bool RenderScreenshot(World& world, const WindowOptions& options, const std::filesystem::path& file) {
    auto view = ScreenshotView::Open(options);
    return view && view->Capture(world, file);
}

}  // namespace engine
