#pragma once

#include <memory>
#include <vector>

#include "platform/window/CanvasBatch.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/RenderSettings.h"
#include "platform/window/SceneCollector.h"
#include "platform/window/WindowOptions.h"

namespace engine {

class World;
class Font;
class SceneRenderer;
class CanvasRenderer;

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    size_t meshInstances = 0;
    size_t particles = 0;
    size_t canvasQuads = 0;
    /// Time spent on the CPU gathering the frame and handing it to GL, in milliseconds (the
    /// GPU's own work, or the software rasteriser's threads, not included).
    double cpuMilliseconds = 0;
    /// The part of it spent walking the scene and the interface into draw lists (our own code,
    /// before any GL call).
    double gatherMilliseconds = 0;
};

/// Draws a world: the 3D scene as its main camera sees it (sky, meshes, effects, 3D texts), or
/// a dark grey background without a main camera, then every screen canvas over it.
///
/// Needs a current GL context of the profile it was made for (a Window), and must be destroyed
/// while it is still current. While it lives, interface texts measure with its font's real
/// metrics (SetTextMetrics); they go back to the estimate when it is destroyed.
class Renderer {
public:
    /// Null when a shader fails (logged). The font is the game's default (Font::FindDefaultFile);
    /// without one, a logged error, and texts draw nothing.
    static std::unique_ptr<Renderer> Create(GlProfile profile);
    static std::unique_ptr<Renderer> Create(GlProfile profile, std::shared_ptr<const Font> font);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws one frame of `world` onto a `width` × `height` pixel surface (the window's drawable
    /// size, which should also be the world's screen size).
    void Render(World& world, int width, int height);

    const RenderStats& LastFrame() const { return stats; }
    RenderSettings& Settings() { return settings; }
    const Font* GetFont() const { return font.get(); }

private:
    Renderer() = default;

    std::shared_ptr<const Font> font;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<CanvasRenderer> canvas;
    unsigned atlas = 0;
    RenderSettings settings;
    RenderStats stats;
    SceneFrame frame;
    CanvasPainter painter;
    std::vector<CanvasQuad> quads;
};

}  // namespace engine
