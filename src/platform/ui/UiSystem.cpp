#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DeferredPlacement.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

void CollectDrawn(const GameObject& o, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy() || o.IsDestroyRequested()) return;
    for (const auto& c : o.Components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
    const Transform& t = o.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) CollectDrawn(t.GetChild(i)->GetGameObject(), out);
}

void LayOut(GameObject& o);

// An interface node: its grid and children come from what the node keeps, without look-ups.
// Only what shows is laid out: a hidden node (most of the interface, the closed panels) is
// brought up to date by its next call, or by the pass after it shows (see RectTransform).
void LayOut(RectTransform& rect) {
    if (!rect.GetGameObject().ActiveInHierarchy()) return;
    if (GridLayoutGroup* grid = rect.Grid()) grid->Layout();
    rect.Sync();
    rect.ForEachChild([](Transform& child, RectTransform* childRect) {
        if (childRect)
            LayOut(*childRect);
        else
            LayOut(child.GetGameObject());
    });
}

// A plain object among the interface (a holder without a rectangle): looked up each time.
void LayOut(GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* rect = o.GetComponent<RectTransform>()) {
        LayOut(*rect);
        return;
    }
    if (auto* grid = o.GetComponent<GridLayoutGroup>()) grid->Layout();
    Transform& t = o.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) LayOut(t.GetChild(i)->GetGameObject());
}

Selectable* OwningControl(const Graphic& g) {
    for (const Transform* t = &g.GetTransform(); t; t = t->Parent())
        for (const auto& c : t->GetGameObject().Components())
            if (auto* s = ComponentCast<Selectable>(c.get()); s && s->IsActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) canvases.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases, canvas); }

void UiSystem::SortCanvases(std::vector<Canvas*>& out) const {
    out.assign(canvases.begin(), canvases.end());
    // Insertion sort: stable, in place (no buffer, unlike stable_sort), and there are few canvases.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->SortingOrder() < out[j - 1]->SortingOrder(); --j) std::swap(out[j], out[j - 1]);
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    SortCanvases(out);
    return out;
}

std::vector<Graphic*> UiSystem::DrawOrder() const {
    std::vector<Graphic*> out;
    CollectDrawOrder(out);
    return out;
}

void UiSystem::CollectDrawOrder(std::vector<Graphic*>& out) const {
    DeferredPlacement::PlaceQueued();  // a painter reads the Transforms as placed
    out.clear();
    SortCanvases(canvasScratch);
    for (Canvas* c : canvasScratch) CollectDrawn(c->GetGameObject(), out);
}

void UiSystem::CollectGraphicsAt(Vec2 pixel, std::vector<Graphic*>& hits) const {
    SortCanvases(canvasScratch);
    drawScratch.clear();
    for (Canvas* c : canvasScratch) CollectDrawn(c->GetGameObject(), drawScratch);
    hits.clear();
    for (Graphic* g : drawScratch) {
        if (!g->RaycastTarget()) continue;
        const RectTransform* rect = g->GetRectTransform();
        if (rect && rect->ContainsScreenPoint(pixel)) hits.push_back(g);
    }
    std::reverse(hits.begin(), hits.end());
}

std::vector<Graphic*> UiSystem::GraphicsAt(Vec2 pixel) const {
    std::vector<Graphic*> hits;
    CollectGraphicsAt(pixel, hits);
    return hits;
}

Selectable* UiSystem::ControlAt(Vec2 pixel) const {
    CollectGraphicsAt(pixel, hitScratch);
    for (Graphic* g : hitScratch) {
        Selectable* control = OwningControl(*g);
        if (!control) return nullptr;                          // a plain graphic blocks
        if (!control->IsShown()) continue;                     // switched off: passes through
        return control->IsInteractable() ? control : nullptr;  // greyed: swallowed
    }
    return nullptr;
}

Selectable* UiSystem::Press(Vec2 pixel) {
    UpdateLayout();
    return PressLaidOut(pixel);
}

Selectable* UiSystem::PressLaidOut(Vec2 pixel) {
    if (Selectable* old = pressed.Get()) old->pressed = false;
    pointerDown = true;
    Selectable* control = ControlAt(pixel);
    Selectable* previous = selected.Get();
    pressed = control;
    selected = control;
    if (previous && previous != control) previous->OnDeselect();
    if (!control) return nullptr;
    control->pressed = true;
    control->OnPointerDown(pixel);
    return control;
}

void UiSystem::Drag(Vec2 pixel) {
    if (!pointerDown) return;
    if (Selectable* control = pressed.Get(); control && control->CanTakePress()) control->OnPointerDrag(pixel);
}

Selectable* UiSystem::Release(Vec2 pixel) {
    if (!pointerDown) return nullptr;
    pointerDown = false;
    Selectable* control = pressed.Get();
    pressed = nullptr;
    if (!control) return nullptr;
    control->pressed = false;
    control->OnPointerUp(pixel);
    UpdateLayout();
    if (ControlAt(pixel) != control || !control->CanTakePress()) return nullptr;
    control->OnPointerClick(pixel);
    return control;
}

Selectable* UiSystem::Click(Vec2 pixel) {
    Press(pixel);
    return Release(pixel);
}

bool UiSystem::ClickControl(Selectable& control) {
    const RectTransform* rect = control.GetRectTransform();
    if (!rect) return false;
    UpdateLayout();
    // Laid out just now, with no game code run since: the press finds the same rectangles.
    const Vec2 pixel = rect->ScreenCenter();
    PressLaidOut(pixel);
    return Release(pixel) == &control;
}

void UiSystem::UpdateLayout() {
    // No game code runs inside the pass; a call from within it (it walks its kept order) is the pass itself.
    if (layingOut) return;
    layingOut = true;
    RectTransform::LayoutPass pass;
    DeferredPlacement::PlaceQueued();
    SortCanvases(layoutOrder);
    for (Canvas* c : layoutOrder) {
        c->Apply();
        LayOut(c->GetGameObject());
    }
    layingOut = false;
}

// UiInput --------------------------------------------------------------------------------------

Selectable* UiInput::Press(Vec2 pixel) { return UiSystem::Of(World::Current()).Press(pixel); }
void UiInput::Drag(Vec2 pixel) { UiSystem::Of(World::Current()).Drag(pixel); }
Selectable* UiInput::Release(Vec2 pixel) { return UiSystem::Of(World::Current()).Release(pixel); }
Selectable* UiInput::Click(Vec2 pixel) { return UiSystem::Of(World::Current()).Click(pixel); }
bool UiInput::PressButton(Button& button) { return UiSystem::Of(World::Current()).ClickControl(button); }
bool UiInput::PressControl(Selectable& control) { return UiSystem::Of(World::Current()).ClickControl(control); }
Selectable* UiInput::ControlAt(Vec2 pixel) { return UiSystem::Of(World::Current()).ControlAt(pixel); }

}  // namespace engine
