#pragma once

#include <filesystem>
#include <memory>

#include "platform/window/WindowOptions.h"

namespace engine {

class World;
class Window;
class Renderer;

/// A hidden window that draws a world into PNG files, for a program that plays the world on
/// its own clock (no frame loop, no input) and wants pictures of chosen moments. While it lives
/// interface texts measure with the renderer's real font, as in a windowed game, so a world laid
/// out meanwhile looks as it would on screen.
class ScreenshotView {
public:
    /// Null when no window or renderer could be had (logged). The window opens at the options'
    /// size (or the aspect's), hidden and without vsync.
    static std::unique_ptr<ScreenshotView> Open(const WindowOptions& options);
    ~ScreenshotView();
    ScreenshotView(const ScreenshotView&) = delete;
    ScreenshotView& operator=(const ScreenshotView&) = delete;

    /// The drawing surface in pixels.
    WindowSize Size() const;
    /// Sets the world's screen size to the view's (do it before playing, so the camera and the
    /// interface see the screen they are drawn on).
    void Attach(World& world) const;
    /// Lays the interface out, draws `world` once as it stands (no tick) and writes it as a PNG.
    /// False when the file could not be written (logged).
    bool Capture(World& world, const std::filesystem::path& file);

private:
    ScreenshotView() = default;

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace engine
