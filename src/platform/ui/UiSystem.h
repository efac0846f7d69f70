#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/World.h"
#include "platform/scene/Ref.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class Button;

/// The interface of one world: its canvases, their layout pass, and the pointer.
///
/// Layout runs in the systems' frame phase and again at the end of the frame (after tweens and
/// after-frame callbacks have moved nodes), at every press, and on Canvas::ForceUpdateCanvases.
/// It visits only what shows: a hidden subtree is neither drawn nor pressed, and a node of it is
/// brought up to date by its own calls, or by the first pass after it shows.
///
/// Where a press goes: the graphics under the point are taken from the top (last drawn) down;
/// only graphics that are drawn (enabled, object active) and are raycast targets count. The
/// control a graphic belongs to is the nearest active, enabled control on its node or above it.
///  - a graphic of a control whose target graphic is switched off does not count (the press
///    passes through it, so a button with its image off takes no press);
///  - a graphic of no control blocks the press (a panel over buttons);
///  - otherwise the control takes the press if it is interactable; a greyed control swallows
///    it without acting.
/// A click is a press and a release on the same control: listeners run at the release.
class UiSystem final : public WorldSystem {
public:
    static UiSystem& Of(World& world) { return world.GetOrAddSystem<UiSystem>(); }

    /// Enabled screen canvases in press order (bottom first).
    std::vector<Canvas*> SortedCanvases() const;
    /// Every drawn graphic in draw order (bottom first).
    std::vector<Graphic*> DrawOrder() const;
    /// DrawOrder into `out` (cleared first): a caller that draws every frame keeps one.
    void CollectDrawOrder(std::vector<Graphic*>& out) const;
    /// Drawn raycast-target graphics under a pixel, topmost first.
    std::vector<Graphic*> GraphicsAt(Vec2 pixel) const;
    /// The control a press at this pixel would reach (null: nothing, or blocked, or greyed).
    Selectable* ControlAt(Vec2 pixel) const;

    /// Pointer down: returns the control that took it, if any.
    Selectable* Press(Vec2 pixel);
    /// Pointer moved while held (sliders follow it).
    void Drag(Vec2 pixel);
    /// Pointer up: returns the control clicked (down and up on it), if any.
    Selectable* Release(Vec2 pixel);
    /// Press and release at one pixel.
    Selectable* Click(Vec2 pixel);
    /// Clicks at the control's screen centre through the same path; true when that control
    /// is the one clicked (false when it is hidden, greyed, covered or switched off).
    bool ClickControl(Selectable& control);
    bool IsPointerDown() const { return pointerDown; }

    /// Canvas placement, grids, and read-back of moved nodes, for every canvas.
    void UpdateLayout();

    void Frame() override { UpdateLayout(); }
    void EndOfFrame() override { UpdateLayout(); }

private:
    friend class Canvas;
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void SortCanvases(std::vector<Canvas*>& out) const;
    void CollectGraphicsAt(Vec2 pixel, std::vector<Graphic*>& hits) const;
    /// Press on an interface laid out since the last game code ran.
    Selectable* PressLaidOut(Vec2 pixel);

    std::vector<Canvas*> canvases;
    /// Kept from press to press, so that finding a press's control allocates nothing.
    mutable std::vector<Canvas*> canvasScratch;
    mutable std::vector<Graphic*> drawScratch;
    mutable std::vector<Graphic*> hitScratch;
    /// Kept from pass to pass, so a steady layout allocates nothing.
    std::vector<Canvas*> layoutOrder;
    bool layingOut = false;
    Ref<Selectable> pressed;
    Ref<Selectable> selected;
    bool pointerDown = false;
};

/// The pointer of the current world's interface, as the window, tests and bots drive it.
class UiInput {
public:
    static Selectable* Press(Vec2 pixel);
    static void Drag(Vec2 pixel);
    static Selectable* Release(Vec2 pixel);
    static Selectable* Click(Vec2 pixel);
    /// Clicks the button where it shows on screen; true when the button took the click.
    static bool PressButton(Button& button);
    static bool PressControl(Selectable& control);
    static Selectable* ControlAt(Vec2 pixel);
};

}  // namespace engine
