#include "Play.h"

#include <cstdio>
#include <memory>

#include "core/TapToStart.h"
#include "platform/app/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/FrameCapture.h"
#include "platform/window/RunWindowed.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "scenes/SimRun.h"

namespace {

/// The person at the window: presses arrive through the window's pointer path, so the run's
/// player does nothing of its own.
class PlayerAtTheWindow : public RaceBot {
public:
    void Frame(const RaceView&, double) override {}
};

void Press(engine::Button* button) {
    if (button) engine::UiInput::PressButton(*button);
}

/// Keys act through the same presses as the pointer, so every rule of the interface holds.
void HandleKeys(engine::World& world) {
    using engine::Key;
    using engine::Keyboard;
    if (Keyboard::WasPressed(Key::Space) || Keyboard::WasPressed(Key::Enter))
        if (TapToStart* tap = world.FindFirst<TapToStart>()) Press(tap->startButton.Get());
    const ControlPanel* row = world.FindFirst<ControlPanel>();
    if (!row) return;
    constexpr Key kDigits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6};
    for (size_t i = 0; i < std::size(kDigits) && i < row->selectButtons.size(); ++i)
        if (Keyboard::WasPressed(kDigits[i]))
            if (SelectButton* select = row->selectButtons[i].Get()) Press(select->GetComponent<engine::Button>());
}

}  // namespace

int RunPlay(const PlayOptions& options) {
    engine::WindowOptions window;
    if (!options.size.empty()) {
        window.size = engine::ParseWindowSize(options.size);
        if (!window.size) {
            std::fprintf(stderr, "racer play: --size takes WxH (for example 720x1280), not '%s'\n", options.size.c_str());
            return 2;
        }
    }
    if (auto aspect = engine::ParseWindowAspect(options.aspect))
        window.aspect = *aspect;
    else {
        std::fprintf(stderr, "racer play: --aspect takes phone or tablet, not '%s'\n", options.aspect.c_str());
        return 2;
    }
    window.hidden = options.frames > 0 && !options.screenshot.empty();

    SimOptions run;
    run.contentDir = options.contentDir;
    run.profile = options.profile;
    run.seed = options.seed;
    run.layoutEveryFrame = true;  // the window draws the interface
    std::string error;
    std::unique_ptr<SimRun> game = SimRun::Create(run, std::make_unique<PlayerAtTheWindow>(), error);
    if (!game || !game->Start(error)) {
        std::fprintf(stderr, "racer play: %s\n", error.c_str());
        return 2;
    }
    int drawn = 0;
    return engine::RunWindowed(game->World(), window, [&](engine::WindowFrame&) {
        HandleKeys(game->World());
        ++drawn;
        if (options.frames > 0 && drawn >= options.frames) {
            if (!options.screenshot.empty() && !engine::CaptureFrame(options.screenshot)) return false;
            return false;
        }
        return true;
    });
}
