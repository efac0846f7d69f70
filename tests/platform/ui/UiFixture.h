#pragma once

#include <string>

#include "platform/render/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace test {

/// A world with one screen canvas at the reference phone size (1080 × 1920, match width).
struct UiScene {
    engine::World world;
    engine::Canvas* canvas = engine::Canvas::Create("Canvas");

    engine::Transform* Root() { return &canvas->GetTransform(); }

    /// A node anchored at the canvas's lower-left corner with its pivot at its centre, so
    /// `centre` is its centre in reference units from the screen's lower left.
    static engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vec2 centre,
                                       engine::Vec2 size) {
        engine::RectTransform* rect = engine::CreateUiNode(name, parent, size);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(centre);
        return rect;
    }
    engine::Button* MakeButton(const std::string& name, engine::Vec2 centre, engine::Vec2 size = {200, 100},
                               engine::Transform* parent = nullptr) {
        engine::RectTransform* rect = Node(name, parent ? parent : Root(), centre, size);
        rect->GetGameObject().AddComponent<engine::Image>();
        return rect->GetGameObject().AddComponent<engine::Button>();
    }
};

}  // namespace test
