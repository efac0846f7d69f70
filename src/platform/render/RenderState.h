#pragma once

#include <vector>

#include "platform/render/Screen.h"
#include "platform/runtime/World.h"

namespace engine {

class Camera;

/// Told when the screen of its world changes size (canvases lay out again).
class ScreenListener {
public:
    virtual void OnScreenSizeChanged() = 0;

protected:
    ~ScreenListener() = default;
};

/// Told just before its world is drawn. What only shows (a figure's pose) is brought up to date
/// here rather than every frame, so a world that nothing draws never pays for it.
class DrawListener {
public:
    virtual void OnWillDraw() = 0;

protected:
    ~DrawListener() = default;
};

/// Told once, at the first drawn frame after it was added, before the draw listeners: what only
/// shows (a crowd's figures) is made here, so a world that nothing draws never makes it. What it
/// makes may add draw listeners, which are told in that same frame.
class DrawBuilder {
public:
    virtual void BuildForDrawing() = 0;

protected:
    ~DrawBuilder() = default;
};

/// The render data a world keeps for itself: its screen size and its enabled cameras in the
/// order they were enabled. Created on first use through World::GetOrAddSystem.
class RenderState final : public WorldSystem {
public:
    static RenderState& Of(World& world) { return world.GetOrAddSystem<RenderState>(); }

    int ScreenWidth() const { return width; }
    int ScreenHeight() const { return height; }
    float ScreenAspect() const { return static_cast<float>(width) / static_cast<float>(height); }
    /// Sizes below one pixel are logged and ignored (returns false).
    bool SetScreenSize(int width, int height);

    void AddScreenListener(ScreenListener* listener);
    void RemoveScreenListener(ScreenListener* listener);

    const std::vector<Camera*>& Cameras() const { return cameras; }

    /// Listeners are told in no particular order and must not add or remove listeners then.
    void AddDrawListener(DrawListener* listener) { drawListeners.push_back(listener); }
    void RemoveDrawListener(DrawListener* listener);
    /// Told in the order added; one removed before it is told is never told.
    void AddDrawBuilder(DrawBuilder* builder) { drawBuilders.push_back(builder); }
    void RemoveDrawBuilder(DrawBuilder* builder);
    /// Whatever draws the world calls this first, once per drawn frame: the waiting builders
    /// make what they make, then every listener is told.
    void WillDraw() {
        if (!drawBuilders.empty()) RunDrawBuilders();
        for (DrawListener* l : drawListeners) l->OnWillDraw();
    }

private:
    friend class Camera;
    void AddCamera(Camera* camera) { cameras.push_back(camera); }
    void RemoveCamera(Camera* camera);
    void RunDrawBuilders();

    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    std::vector<ScreenListener*> listeners;
    std::vector<Camera*> cameras;
    std::vector<DrawListener*> drawListeners;
    std::vector<DrawBuilder*> drawBuilders;
};

}  // namespace engine
