#include "platform/window/ScreenNodes.h"

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::screen {

RectTransform* Node(World& world, const char* name, Transform& parent) {
    GameObject* o = world.CreateObject(name, &parent);
    return o->AddComponent<RectTransform>();
}

void Stretch(RectTransform& rect, float inset) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    rect.SetAnchoredPosition({0, 0});
}

void Place(RectTransform& rect, Vec2 anchor, Vec2 offset, Vec2 size) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
}

Text* Label(RectTransform& rect, std::string text, int size, Color ink) {
    Text* t = rect.GetGameObject().AddComponent<Text>(std::move(text));
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(ink);
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace engine::screen
