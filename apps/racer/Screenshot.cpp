#include "Screenshot.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "Play.h"
#include "ScratchProfile.h"
#include "core/SceneNames.h"
#include "platform/window/ScreenshotView.h"
#include "sim/SimRun.h"

namespace {

bool IsLevelScene(const std::string& name) { return name.starts_with(kLevelScenePrefix); }

// Time for the loading scene to hand over to the level (it takes a few frames), game seconds.
constexpr double kLoadAllowance = 30.0;

}  // namespace

int RunScreenshot(const ScreenshotOptions& options) {
    constexpr const char* kCommand = "racer screenshot";
    engine::WindowOptions window;
    if (!ChooseWindowShape(kCommand, options.size, options.aspect, window)) return 2;
    if (options.out.empty()) {
        std::fprintf(stderr, "%s: --out FILE.png is required\n", kCommand);
        return 2;
    }
    if (!(options.at >= 0.0) || !std::isfinite(options.at)) {
        std::fprintf(stderr, "%s: --at takes game seconds of 0 or more\n", kCommand);
        return 2;
    }

    std::unique_ptr<ScratchProfile> scratch;
    SimOptions run;
    run.contentDir = options.contentDir;
    if (options.profile.empty()) {
        scratch = std::make_unique<ScratchProfile>("screenshot");
        if (scratch->Dir().empty()) {
            std::fprintf(stderr, "%s: no temporary profile folder could be made (give one with --profile)\n", kCommand);
            return 1;
        }
        run.profile = scratch->Dir();
    } else {
        run.profile = options.profile;
    }
    run.level = options.level;
    run.player = options.player;
    run.seed = options.seed;
    run.layoutEveryFrame = true;  // the picture shows the interface as a window lays it out
    run.meterSound = false;       // a picture has no sound
    run.maxLevelSeconds = options.at + kLoadAllowance + 60.0;

    // The window first: the run then plays on the screen the picture is drawn on (the camera's
    // aspect, the canvas scale and the text metrics all follow it).
    auto view = engine::ScreenshotView::Open(window);
    if (!view) {
        std::fprintf(stderr, "%s: no window could be opened (needs a display, Xvfb, or SDL_VIDEODRIVER=offscreen)\n",
                     kCommand);
        return 1;
    }
    std::string error;
    std::unique_ptr<SimRun> game = SimRun::Create(run, error);
    if (!game || !game->Start(error)) {
        std::fprintf(stderr, "%s: %s\n", kCommand, error.c_str());
        return 2;
    }
    view->Attach(game->World());

    std::string levelScene;
    double loadedAt = 0.0;
    const auto frameLimit = static_cast<long>((options.at + kLoadAllowance) / SimRun::kFrame) + 1;
    for (long frame = 0;; ++frame) {
        if (frame > frameLimit) {
            std::fprintf(stderr, "%s: level %d did not load\n", kCommand, options.level);
            return 2;
        }
        game->Frame();
        const std::string& scene = game->World().ActiveSceneName();
        if (levelScene.empty()) {
            if (!IsLevelScene(scene)) continue;
            levelScene = scene;
            loadedAt = game->Now();
        } else if (scene != levelScene) {
            std::fprintf(stderr, "%s: level %d ended %.2f s after it loaded, before --at %.2f\n", kCommand,
                         options.level, game->Now() - loadedAt, options.at);
            return 2;
        }
        // Half a frame of slack: the clock advances by whole 1/60 s frames.
        if (game->Now() - loadedAt >= options.at - SimRun::kFrame * 0.5) break;
    }
    if (!view->Capture(game->World(), options.out)) {
        std::fprintf(stderr, "%s: '%s' could not be written\n", kCommand, options.out.c_str());
        return 1;
    }
    return 0;
}
