#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Rect.h"

namespace engine {

class GridLayoutGroup;

/// The rectangle of an interface node, laid out inside its parent's rectangle.
///
/// Units are the canvas's reference units; the canvas scales them to pixels. The node's pivot
/// (0..1 across its own rectangle) sits at its anchor point plus `anchoredPosition`, the anchor
/// point being the spot at the pivot's fraction inside the anchor box, which spans anchorMin to
/// anchorMax (0..1 across the parent's rectangle). Size = parent size × (anchorMax − anchorMin)
/// + sizeDelta.
///
/// World position = pixels: the node's Transform always holds its place, with x and y of its
/// local position equal to the pivot's offset from the parent's pivot (z is left alone). Under a
/// screen canvas, whose Transform sits at the screen centre scaled by the canvas scale, the
/// world position of every node is therefore its pivot's pixel position, bottom-left origin. The
/// rule both ways:
///  - setters here write the Transform at once (and re-place the children when the size or the
///    pivot changes);
///  - a move made through the Transform (world or local position, a tween, the hand) is read
///    back into anchoredPosition the next time this node is laid out: on any call here, when
///    its parent's size or pivot changes, or in the canvases' layout pass (each frame, and at a
///    press), which lays out only the nodes that show.
/// When a node is first laid out, or finds itself under another parent, its current local
/// position is kept and its anchored position derived from it.
/// Every call here first places what controls have put off (DeferredPlacement), so what it reads
/// or lays out is up to date.
class RectTransform final : public Component {
public:
    Vec2 AnchorMin() const { return Synced().anchorMin; }
    Vec2 AnchorMax() const { return Synced().anchorMax; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return Synced().pivot; }
    /// Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vec2 v);
    Vec2 AnchoredPosition() const { return Synced().anchoredPosition; }
    void SetAnchoredPosition(Vec2 v);
    Vec2 SizeDelta() const { return Synced().sizeDelta; }
    void SetSizeDelta(Vec2 v);
    /// Sets sizeDelta so that the rectangle has this size under the current anchors.
    void SetSize(Vec2 size);

    /// Its size in reference units. Inside a layout pass (LayoutPass) it is kept once worked out
    /// until a size changes; outside one it is worked out from the root each time.
    Vec2 Size() const;

    /// While one lives (the interface's layout pass, each setter here; nested ones join it), sizes
    /// are kept: no game code runs during a pass, so only the setters here (and the canvas placing
    /// its root) change a size, and each change forgets the kept sizes it may change (all but
    /// those of the nodes above the one changed).
    class LayoutPass {
    public:
        LayoutPass();
        ~LayoutPass();
        LayoutPass(const LayoutPass&) = delete;
        LayoutPass& operator=(const LayoutPass&) = delete;
    };
    /// Its rectangle in its own local space, relative to its pivot.
    Rect GetRect() const;
    /// The parent's rectangle, or null when the parent is not an interface node. Kept from the
    /// last call while the parent and its RectTransform stay the same (layout asks often).
    RectTransform* ParentRect() const;
    /// Calls `visit(Transform& child, RectTransform* childRect)` for each child in order, with the
    /// child's RectTransform or null when it is not an interface node. Found children are kept
    /// from the last walk while they stay at their place, so a steady walk makes no look-up.
    template <class Visit>
    void ForEachChild(Visit&& visit) const {
        const Transform& t = GetTransform();
        // The count is read again each step: a visit may add children (the list then grows).
        for (size_t i = 0; i < t.ChildCount(); ++i) {
            if (childRects.size() != t.ChildCount()) childRects.resize(t.ChildCount());
            Transform* child = t.GetChild(i);
            ChildRect& known = childRects[i];
            RectTransform* rect = known.transform == child ? known.rect.Get() : nullptr;
            if (!rect) {
                rect = FindRect(*child);
                known.transform = child;
                known.rect = rect;
            }
            visit(*child, rect);
        }
    }
    /// The grid layout on this node, if any (it makes itself known).
    GridLayoutGroup* Grid() const;

    /// The four corners in world space (= pixels under a screen canvas): lower left, upper left,
    /// upper right, lower right.
    std::array<Vec3, 4> WorldCorners() const;
    /// Pixel bounds of the corners.
    Rect ScreenRect() const;
    /// The pixel position of the rectangle's centre (not the pivot).
    Vec2 ScreenCenter() const;
    /// Whether a pixel lies inside the (possibly rotated or scaled) rectangle, edges included.
    bool ContainsScreenPoint(Vec2 pixel) const;

    /// Reads back a move made through the Transform, then writes the placement (and the
    /// children's, when needed). Cheap when nothing changed.
    void Sync() const;

protected:
    void OnCreate() override;

private:
    friend class Canvas;
    friend class GridLayoutGroup;
    struct ChildRect {
        const Transform* transform = nullptr;
        Ref<RectTransform> rect;
    };
    static RectTransform* FindRect(const Transform& t);
    /// A size input of this node changed: sizes kept in the running pass no longer hold, but
    /// for those of its ancestors.
    void SizesChanged() const;
    inline static uint64_t gPassSerial = 0;  // 0: no pass runs
    inline static int gPassDepth = 0;
    inline static uint64_t gPassCounter = 0;
    struct Layout {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 anchoredPosition{0, 0};
        Vec2 sizeDelta{100, 100};
    };
    const Layout& Synced() const {
        Sync();
        return layout;
    }
    /// The pivot's offset from the parent's pivot for the current values.
    Vec2 PlacedLocal() const;
    /// Writes the Transform, and re-places the children when size or pivot changed.
    void Push() const;
    /// Set by a screen canvas on its own node: the canvas places the Transform itself.
    void SetDrivenByCanvas(bool value) { drivenByCanvas = value; }

    mutable Layout layout;
    mutable bool placed = false;  // the Transform holds `pushedLocal`
    mutable Vec2 pushedLocal;
    mutable Ref<Transform> pushedParent;
    mutable Vec2 pushedSize{-1, -1};
    mutable Vec2 pushedPivot{-1, -1};
    mutable bool syncing = false;
    bool drivenByCanvas = false;
    // Look-ups kept for the layout pass (see ParentRect, ForEachChild); a parent or child that
    // is not an interface node is looked up again each time, as one may be added later.
    mutable const Transform* parentRectOf = nullptr;
    mutable Ref<RectTransform> parentRect;
    mutable std::vector<ChildRect> childRects;
    Ref<GridLayoutGroup> grid;
    mutable uint64_t sizeSerial = 0;  // the pass serial `keptSize` holds for
    mutable Vec2 keptSize;
};

/// Creates an active interface node (a scene object with a RectTransform) under `parent`, with
/// centred anchors and pivot, anchored at (0, 0), of `size`.
RectTransform* CreateUiNode(std::string name, Transform* parent, Vec2 size = {100, 100});

}  // namespace engine
