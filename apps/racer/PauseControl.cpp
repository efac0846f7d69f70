#include "PauseControl.h"

#include <iterator>

#include "core/InputController.h"
#include "core/LevelManager.h"
#include "core/TapToStart.h"
#include "platform/app/Keyboard.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "sim/SimRun.h"

bool PauseControl::RaceUnderWay(const engine::World& world) {
    // The start screen switches itself off once tapped.
    return world.FindFirst<LevelManager>() != nullptr && world.FindFirst<TapToStart>() == nullptr;
}

void PauseControl::Pause() {
    if (paused) return;
    paused = true;
    menu.Show("PAUSED", {{"RESUME", [this] { Resume(); }},
                         {"RESTART", [this] { Restart(); }},
                         {"QUIT", [this] { quit = true; }}});
}

void PauseControl::Restart() {
    Resume();
    if (run) run->LevelRestarted();
    // The gate still closed by the start tap would drop the new start screen's first taps for
    // what is left of its 0.7 s, held over the pause; the restart chosen in the menu is no
    // double tap of that start.
    if (InputController* gate = InputController::Instance) gate->EnableInput();
    // The level again from its start screen, as the lose panel's restart.
    world.LoadScene(world.ActiveSceneIndex());
}

void PauseControl::Resume() {
    paused = false;
    menu.Hide();
}

void PauseControl::AskToQuit() {
    menu.Show("QUIT THE GAME?", {{"QUIT", [this] { quit = true; }}, {"KEEP PLAYING", [this] { Resume(); }}});
}

bool PauseControl::HandleMenuKeys() {
    using engine::Key;
    using engine::Keyboard;
    if (!menu.IsShowing()) return false;
    if (Keyboard::WasPressed(Key::Escape) || Keyboard::WasPressed(Key::ControllerStart) ||
        (paused && Keyboard::WasPressed(Key::P))) {
        Resume();
        return true;
    }
    const std::vector<engine::Button*> buttons = menu.Buttons();
    constexpr Key kDigits[] = {Key::Digit1, Key::Digit2, Key::Digit3};
    for (size_t i = 0; i < std::size(kDigits) && i < buttons.size(); ++i)
        if (Keyboard::WasPressed(kDigits[i])) {
            engine::UiInput::PressButton(*buttons[i]);
            return true;
        }
    if (Keyboard::WasPressed(Key::Enter) && !buttons.empty()) engine::UiInput::PressButton(*buttons.front());
    return true;
}
