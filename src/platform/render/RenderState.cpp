#include "platform/render/RenderState.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace engine {

bool RenderState::SetScreenSize(int w, int h) {
    if (w < 1 || h < 1) {
        Log::Error("screen size " + std::to_string(w) + " x " + std::to_string(h) +
                   " is not valid: both sides must be at least 1 pixel");
        return false;
    }
    if (w == width && h == height) return true;
    width = w;
    height = h;
    // A listener may unsubscribe (or another subscribe) while it is told: walk a copy.
    std::vector<ScreenListener*> snapshot = listeners;
    for (ScreenListener* l : snapshot)
        if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) l->OnScreenSizeChanged();
    return true;
}

void RenderState::AddScreenListener(ScreenListener* listener) {
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void RenderState::RemoveScreenListener(ScreenListener* listener) { std::erase(listeners, listener); }

void RenderState::RemoveDrawListener(DrawListener* listener) {
    // Order does not matter: the last takes the leaver's place.
    auto at = std::find(drawListeners.begin(), drawListeners.end(), listener);
    if (at == drawListeners.end()) return;
    *at = drawListeners.back();
    drawListeners.pop_back();
}

void RenderState::RemoveDrawBuilder(DrawBuilder* builder) { std::erase(drawBuilders, builder); }

void RenderState::RunDrawBuilders() {
    // Each leaves the list before it builds: a build may add builders (told next, in this same
    // frame) or remove others (never told), and is never told twice.
    while (!drawBuilders.empty()) {
        DrawBuilder* next = drawBuilders.front();
        drawBuilders.erase(drawBuilders.begin());
        next->BuildForDrawing();
    }
}

void RenderState::RemoveCamera(Camera* camera) { std::erase(cameras, camera); }

// Screen ---------------------------------------------------------------------------------------

int Screen::Width() {
    World* w = World::CurrentOrNull();
    return w ? RenderState::Of(*w).ScreenWidth() : kDefaultWidth;
}

int Screen::Height() {
    World* w = World::CurrentOrNull();
    return w ? RenderState::Of(*w).ScreenHeight() : kDefaultHeight;
}

float Screen::Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }

void Screen::SetSize(int width, int height) {
    World* w = World::CurrentOrNull();
    if (!w) {
        Log::Error("Screen::SetSize needs a world");
        return;
    }
    RenderState::Of(*w).SetScreenSize(width, height);
}

}  // namespace engine
