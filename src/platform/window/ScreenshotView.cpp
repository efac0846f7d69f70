/*
 * Draws single frames of a world through a hidden window. Open returns a view only when both
 * window and renderer exist, so the other methods use them unchecked.
 */
#include "platform/window/ScreenshotView.h"

#include "platform/render/RenderState.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/FrameCapture.h"
#include "platform/window/Renderer.h"
#include "platform/window/Window.h"

namespace engine {

std::unique_ptr<ScreenshotView> ScreenshotView::Open(const WindowOptions& options) {
    WindowOptions hidden = options;
    hidden.hidden = true;
    hidden.vsync = false;
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<ScreenshotView> view(new ScreenshotView());
    view->window = Window::Open(hidden);
    if (!view->window) return nullptr;
    view->renderer = Renderer::Create(view->window->Profile());
    if (!view->renderer) return nullptr;
    return view;
}

// The renderer goes first: it must be destroyed while its context is current.
ScreenshotView::~ScreenshotView() { renderer.reset(); }

WindowSize ScreenshotView::Size() const { return window->DrawableSize(); }

void ScreenshotView::Attach(World& world) const {
    WindowSize size = Size();
    RenderState& state = RenderState::Of(world);
    // An empty surface or an unchanged size leaves the world's screen size alone.
    if (size.width > 0 && size.height > 0 && (state.ScreenWidth() != size.width || state.ScreenHeight() != size.height))
        state.SetScreenSize(size.width, size.height);
}

// The order matters: layout needs the screen size that Attach sets, drawing needs the finished
// layout, and the capture reads the frame just drawn.
bool ScreenshotView::Capture(World& world, const std::filesystem::path& file) {
    Attach(world);
    UiSystem::Of(world).UpdateLayout();
    WindowSize size = Size();
    renderer->Render(world, size.width, size.height);
    return CaptureFrame(file);
}

}  // namespace engine
