/*
 * Creates the interface's nodes and dresses them with components. Node and FullNode place a
 * rectangle, and AddLabel and AddButton build on Node, then add text or an image. A button is
 * assembled from the other helpers, so its layout follows the same anchoring as a plain node.
 */
#include "scenes/UiNodes.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ui {

engine::RectTransform* Node(std::string name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                            engine::Vec2 size) {
    engine::RectTransform* rect = engine::CreateUiNode(std::move(name), parent, size);
    // Both anchors sit on one point, so the node keeps its own size and does not stretch with its
    // parent.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::RectTransform* FullNode(std::string name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::CreateUiNode(std::move(name), parent, {0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    // Anchors on opposite corners with no size delta make the node follow the parent's rectangle
    // exactly.
    rect->SetSizeDelta({0, 0});
    return rect;
}

engine::Image* AddImage(engine::RectTransform* rect, engine::Color color, bool raycastTarget) {
    auto* image = rect->GetGameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

engine::Text* AddLabel(engine::Transform* parent, std::string name, std::string text, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size, int fontSize) {
    engine::RectTransform* rect = Node(std::move(name), parent, anchor, offset, size);
    auto* label = rect->GetGameObject().AddComponent<engine::Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Presses pass through the text to what lies beneath, such as the image of a button.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* AddButton(engine::Transform* parent, std::string name, std::string caption, engine::Vec2 anchor,
                          engine::Vec2 offset, engine::Vec2 size, engine::Color color) {
    engine::RectTransform* rect = Node(std::move(name), parent, anchor, offset, size);
    engine::Image* image = AddImage(rect, color, true);
    auto* button = rect->GetGameObject().AddComponent<engine::Button>();
    // The image is the button's only raycast target, so it receives the presses.
    button->SetTargetGraphic(image);
    AddLabel(&rect->GetTransform(), "Caption", std::move(caption), {0.5f, 0.5f}, {0, 0}, size, 44);
    return button;
}

}  // namespace ui
