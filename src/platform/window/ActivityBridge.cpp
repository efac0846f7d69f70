#include "platform/window/ActivityBridge.h"

#include <SDL.h>

#include "platform/sdk/AppActivity.h"

namespace engine {

namespace {
// No real setting has this value, so the first frame applies the game's.
constexpr int kNotApplied = -1000;
}  // namespace

ActivityBridge::ActivityBridge(SDL_Window* window) : window(window), appliedTimeout(kNotApplied) {
    AppActivity::SetMoveTaskToBackHandler([window] { SDL_MinimizeWindow(window); });
}

ActivityBridge::~ActivityBridge() {
    AppActivity::SetMoveTaskToBackHandler({});
    SDL_EnableScreenSaver();  // the system's own again once the game's window is gone
}

void ActivityBridge::Frame() {
    const int timeout = AppActivity::SleepTimeout();
    if (timeout == appliedTimeout) return;
    appliedTimeout = timeout;
    if (timeout == AppActivity::kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine
