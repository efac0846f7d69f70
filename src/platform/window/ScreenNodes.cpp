/*
 * Builds interface nodes in steps that feed each other: Node makes the object and its rect,
 * Stretch or Place lays it out, and Card and AddButton add graphics to the result. Top makes the
 * parentless root that the rest can hang from. Cards and buttons share one rounded sprite.
 */
#include "platform/window/ScreenNodes.h"

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::screen {

RectTransform* Node(World& world, const char* name, Transform& parent) {
    GameObject* o = world.CreateObject(name, &parent);
    return o->AddComponent<RectTransform>();
}

// With the anchors on opposite corners the size delta counts from the parent's size: a parent 200
// wide and an inset of 10 give -20, so the node is 180 wide.
void Stretch(RectTransform& rect, float inset) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    rect.SetAnchoredPosition({0, 0});
}

// Anchors and pivot share one point, so the node lines up by its matching corner: anchor {1, 1}
// with offset {-10, -10} keeps that corner 10 units inside the parent's.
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

GameObject* Top(World& world, const char* name, int sortingOrder) {
    GameObject* top = world.CreateObject(name);
    top->AddComponent<RectTransform>();
    Canvas* canvas = top->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // Halfway between the reference width and height: readable on a phone and on a tablet.
    canvas->SetMatchWidthOrHeight(0.5f);
    world.KeepAcrossLoads(*top);
    return top;
}

RectTransform* Backdrop(World& world, Transform& parent, Color color) {
    RectTransform* backdrop = Node(world, "Backdrop", parent);
    Stretch(*backdrop);
    backdrop->GetGameObject().AddComponent<Image>()->SetColor(color);
    return backdrop;
}

namespace {
// Built on the first call and kept for the program's life, so cards differ in colour but not in
// sprite.
SpritePtr Rounded() {
    static const SpritePtr shape = [] {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "screen panel";
        sprite->shape = SpriteShape::RoundedRect;
        return SpritePtr(sprite);
    }();
    return shape;
}
}  // namespace

RectTransform* Card(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                    Color color) {
    RectTransform* card = Node(world, name, parent);
    Place(*card, anchor, offset, size);
    Image* image = card->GetGameObject().AddComponent<Image>();
    image->SetSprite(Rounded());
    image->SetColor(color);
    return card;
}

// The button sits on the card's own object, beside its Image. The label is a child stretched over
// the card, and since Label turns its raycast target off, the text does not take presses meant for
// the button.
Button* AddButton(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                  Color color, std::string label, int labelSize, Color ink) {
    RectTransform* node = Card(world, name, parent, anchor, offset, size, color);
    Button* button = node->GetGameObject().AddComponent<Button>();
    RectTransform* text = Node(world, "Label", node->GetTransform());
    Stretch(*text);
    Label(*text, std::move(label), labelSize, ink);
    return button;
}

}  // namespace engine::screen
