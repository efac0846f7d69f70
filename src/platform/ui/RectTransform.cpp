/*
 * Keeps a node's Transform and its anchored layout in agreement. Sync reads outside moves of the
 * Transform back into the layout; Push then writes the computed place and syncs the children if
 * size or pivot changed. The setters open a LayoutPass, sync first so that a pending move is not
 * lost, change their value and push. Sizes come from the parent chain and are kept during a pass
 * under a serial number that all nodes share.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/DeferredPlacement.h"
#include "platform/ui/GridLayoutGroup.h"

namespace engine {

namespace {
// Below this the Transform is left as it is: a read-back of a move that is then written again
// must not drift the node by rounding.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); }
}  // namespace

RectTransform* RectTransform::FindRect(const Transform& t) { return t.GetGameObject().GetComponent<RectTransform>(); }

void RectTransform::OnCreate() {
    // A grid added before this node's RectTransform made itself known to none.
    if (GridLayoutGroup* g = GetGameObject().GetComponent<GridLayoutGroup>()) grid = g;
}

GridLayoutGroup* RectTransform::Grid() const { return grid.Get(); }

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) return nullptr;
    // A parent destroyed and another made at its address has a new RectTransform: the kept
    // handle then reads null and the look-up runs again.
    if (parent == parentRectOf)
        if (RectTransform* known = parentRect.Get()) return known;
    RectTransform* found = FindRect(*parent);
    parentRectOf = parent;
    parentRect = found;
    return found;
}

RectTransform::LayoutPass::LayoutPass() {
    // Only the outermost pass takes a serial. The counter never goes back, so a size kept in an
    // earlier pass cannot pass for a current one.
    if (gPassDepth++ == 0) gPassSerial = ++gPassCounter;
}

RectTransform::LayoutPass::~LayoutPass() {
    if (--gPassDepth == 0) gPassSerial = 0;
}

void RectTransform::SizesChanged() const {
    if (gPassSerial == 0) return;
    const uint64_t was = gPassSerial;
    // A new serial drops all kept sizes at once, and the loop then restamps the ancestors. Going
    // from 7 to 8, a parent stamped 7 becomes 8, while siblings and children stay at 7 and are
    // worked out again. The climb ends at the first ancestor without a current size.
    gPassSerial = ++gPassCounter;
    // A node's size depends only on its own values and its parent's size: those kept above it
    // still hold.
    for (const RectTransform* up = ParentRect(); up && up->sizeSerial == was; up = up->ParentRect())
        up->sizeSerial = gPassSerial;
}

Vec2 RectTransform::Size() const {
    DeferredPlacement::PlaceQueued();
    // Sizes worked out outside a pass are stamped 0, so without the test for 0 they would be taken
    // as still valid.
    if (gPassSerial != 0 && sizeSerial == gPassSerial) return keptSize;
    const RectTransform* parent = ParentRect();
    Vec2 parentSize = parent ? parent->Size() : Vec2{0, 0};
    // For a parent 400 wide, anchors 0.25 to 0.75 and a sizeDelta of 20 give 400 * 0.5 + 20 = 220.
    Vec2 size{parentSize.x * (layout.anchorMax.x - layout.anchorMin.x) + layout.sizeDelta.x,
              parentSize.y * (layout.anchorMax.y - layout.anchorMin.y) + layout.sizeDelta.y};
    sizeSerial = gPassSerial;
    keptSize = size;
    return size;
}

Rect RectTransform::GetRect() const {
    Vec2 size = Size();
    // Local space has the pivot at its origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-layout.pivot.x * size.x, -layout.pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::PlacedLocal() const {
    const RectTransform* parent = ParentRect();
    Rect pr = parent ? parent->GetRect() : Rect{};
    Vec2 a{layout.anchorMin.x + (layout.anchorMax.x - layout.anchorMin.x) * layout.pivot.x,
           layout.anchorMin.y + (layout.anchorMax.y - layout.anchorMin.y) * layout.pivot.y};
    // In a parent 400 wide with a centred pivot, pr.x is -200; anchors 0 to 1 and pivot 0.5 make
    // a.x 0.5, so an anchored position of 10 gives -200 + 200 + 10 = 10.
    return {pr.x + pr.width * a.x + layout.anchoredPosition.x, pr.y + pr.height * a.y + layout.anchoredPosition.y};
}

void RectTransform::Sync() const {
    DeferredPlacement::PlaceQueued();
    // A nested call on this node returns at once and leaves the work to the call already running.
    if (syncing) return;
    syncing = true;
    Transform& t = GetTransform();
    if (!drivenByCanvas) {
        Vec3 lp = t.LocalPosition();
        Vec2 local{lp.x, lp.y};
        if (!placed || pushedParent.Get() != t.Parent()) {
            // First layout, or a new parent: keep where the node is.
            Vec2 anchorPoint = PlacedLocal() - layout.anchoredPosition;
            // Solves the placement for the offset: a node at x 30 whose anchor point is at -50
            // gets 80, so Push leaves it where it is.
            layout.anchoredPosition = local - anchorPoint;
            placed = true;
            pushedLocal = local;
            pushedParent = t.Parent();
        } else if (local != pushedLocal) {
            // Only the distance moved since the last push is added: from 10 to 25 adds 15.
            // Deriving the offset afresh here would also cancel any shift due to a parent resized
            // in the meantime.
            layout.anchoredPosition += local - pushedLocal;
            pushedLocal = local;
        }
    }
    Push();
    syncing = false;
}

void RectTransform::Push() const {
    Transform& t = GetTransform();
    if (!drivenByCanvas) {
        Vec2 target = PlacedLocal();
        Vec3 lp = t.LocalPosition();
        if (!Near(target.x, lp.x) || !Near(target.y, lp.y)) {
            t.SetLocalPosition({target.x, target.y, lp.z});
            pushedLocal = target;
        } else {
            // Records what the Transform really holds, not the target; otherwise the next Sync
            // would take the rounding difference for a move and add it to the anchored position.
            pushedLocal = {lp.x, lp.y};
        }
        placed = true;
        pushedParent = t.Parent();
    }
    Vec2 size = Size();
    // A child's placement depends on this node only through its size and pivot; a plain move
    // carries the children along through the Transform. The initial -1 values make the first push
    // of an ordinary size reach them too.
    if (size != pushedSize || layout.pivot != pushedPivot) {
        pushedSize = size;
        pushedPivot = layout.pivot;
        ForEachChild([](Transform&, RectTransform* child) {
            if (child) child->Sync();
        });
    }
}

void RectTransform::SetAnchorMin(Vec2 v) {
    LayoutPass pass;
    Sync();
    if (layout.anchorMin != v) SizesChanged();
    layout.anchorMin = v;
    Push();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    LayoutPass pass;
    Sync();
    if (layout.anchorMax != v) SizesChanged();
    layout.anchorMax = v;
    Push();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    LayoutPass pass;
    Sync();
    if (layout.anchorMin != min || layout.anchorMax != max) SizesChanged();
    layout.anchorMin = min;
    layout.anchorMax = max;
    Push();
}

void RectTransform::SetPivot(Vec2 v) {
    LayoutPass pass;
    Sync();
    // The pivot plays no part in the size formula, so kept sizes stay valid.
    layout.pivot = v;
    Push();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    LayoutPass pass;
    Sync();
    layout.anchoredPosition = v;
    Push();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    LayoutPass pass;
    Sync();
    if (layout.sizeDelta != v) SizesChanged();
    layout.sizeDelta = v;
    Push();
}

void RectTransform::SetSize(Vec2 size) {
    LayoutPass pass;
    const RectTransform* parent = ParentRect();
    Vec2 parentSize = parent ? parent->Size() : Vec2{0, 0};
    // The size formula solved for sizeDelta: a width of 300 in a parent 400 wide with anchors 0 to
    // 1 needs 300 - 400 = -100.
    SetSizeDelta({size.x - parentSize.x * (layout.anchorMax.x - layout.anchorMin.x),
                  size.y - parentSize.y * (layout.anchorMax.y - layout.anchorMin.y)});
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Sync();
    Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
}

Rect RectTransform::ScreenRect() const {
    auto c = WorldCorners();
    // Starting from a real corner keeps the origin out of the bounds. A rotated rectangle gets its
    // enclosing upright box, which covers more than ContainsScreenPoint accepts.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCenter() const {
    Sync();
    Rect r = GetRect();
    Vec3 c = GetTransform().TransformPoint({r.Center().x, r.Center().y, 0});
    return {c.x, c.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    auto c = WorldCorners();
    // Inside a convex quad: the point is on the same side of all four edges.
    double area = 0;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vec3& a = c[static_cast<size_t>(i)];
        const Vec3& b = c[static_cast<size_t>((i + 1) % 4)];
        double cross = (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
        area += double(a.x) * b.y - double(b.x) * a.y;
        // Both signs are recorded because a mirrored node reverses the order of its corners, so
        // either side may be the inner one. Values within the tolerance count for neither, which
        // lets edge points in.
        if (cross > 1e-9) anyPositive = true;
        if (cross < -1e-9) anyNegative = true;
    }
    // The sum is twice the signed area. In a node scaled to zero the corners coincide, each cross
    // product is 0 and every point would otherwise count as inside.
    if (std::fabs(area) < 1e-12) return false;
    return !(anyPositive && anyNegative);
}

RectTransform* CreateUiNode(std::string name, Transform* parent, Vec2 size) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    // The first layout, inside SetSizeDelta, derives an anchored position from where the Transform
    // stands; this replaces it, putting the pivot on the anchor point.
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

}  // namespace engine
