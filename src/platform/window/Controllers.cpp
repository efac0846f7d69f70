/*
 * Turns SDL controller events into presses and releases on Keyboard, so code that reads keys needs
 * no knowledge of controllers. Handle is the entry point: device events keep the list of open
 * handles up to date, buttons go through KeyOfButton, and the two triggers share one key whose
 * state is kept in triggerDown. The constructor starts SDL's controller subsystem, and the
 * destructor closes the handles before giving it back.
 */
#include "platform/window/Controllers.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace engine {

namespace {
// A trigger counts as pressed past half way and let go below a quarter, so a trigger resting
// near the threshold does not chatter.
constexpr int kTriggerPress = SDL_JOYSTICK_AXIS_MAX / 2;
// With SDL's axis maximum of 32767, a press needs 16383 and a release needs a value below 8191. A
// reading of 10000 changes nothing: a held trigger stays held and a free one stays free.
constexpr int kTriggerRelease = SDL_JOYSTICK_AXIS_MAX / 4;
}  // namespace

Controllers::Controllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("controllers: unavailable: ") + SDL_GetError());
        return;
    }
    // Those already plugged in arrive as device-added events too, so nothing is opened here.
}

Controllers::~Controllers() {
    for (SDL_GameController* c : open) SDL_GameControllerClose(c);
    // SDL counts the starts of a subsystem, so this quit pairs with the constructor's start.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Key Controllers::KeyOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Digit1;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::Digit2;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Digit3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Digit4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Digit5;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::ControllerStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            // Buttons with no role, such as the stick clicks, are still passed on by Handle, as
            // Unknown.
            return Key::Unknown;
    }
}

bool Controllers::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL puts a device index in this field, but for a removed one an
            // instance id. The two numbers are not interchangeable, hence the different parameters
            // of Open and Close.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            Keyboard::Press(KeyOfButton(e.cbutton.button));
            return true;
        case SDL_CONTROLLERBUTTONUP:
            Keyboard::Release(KeyOfButton(e.cbutton.button));
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
            // Stick movement counts as handled but presses nothing.
            if (!left && e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return true;
            bool& down = triggerDown[left ? 0 : 1];
            if (!down && e.caxis.value >= kTriggerPress) {
                down = true;
                Keyboard::Press(Key::Digit6);
            } else if (down && e.caxis.value < kTriggerRelease) {
                down = false;
                // Both triggers hold the same key. With both pulled, letting go of the left one
                // keeps Digit6 down until the right one is let go as well.
                if (!triggerDown[0] && !triggerDown[1]) Keyboard::Release(Key::Digit6);
            }
            return true;
        }
        default:
            return false;
    }
}

void Controllers::Open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("controllers: could not open one: ") + SDL_GetError());
        return;
    }
    if (std::find(open.begin(), open.end(), c) != open.end()) {
        SDL_GameControllerClose(c);  // opened twice: SDL counts the references
        return;
    }
    open.push_back(c);
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("controllers: ") + (name ? name : "a controller") + " connected");
}

void Controllers::Close(int instanceId) {
    auto it = std::find_if(open.begin(), open.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId;
    });
    // A removal that matches no open handle, as when opening it had failed, is ignored.
    if (it == open.end()) return;
    SDL_GameControllerClose(*it);
    open.erase(it);
    Log::Info("controllers: one disconnected");
}

}  // namespace engine
