/*
 * Puts the splash on a canvas of its own: a backdrop square whose SplashScreenLayout is handed the
 * canvas's rectangle, and the title centred with it.
 */
#include "scenes/SplashBuilder.h"

#include "devtools/SplashScreenLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/RaceInterface.h"
#include "scenes/UiNodes.h"

namespace {
const engine::Color kBackdrop = engine::Color::Bytes(28, 36, 60);
const engine::Color kTitle = engine::Color::Bytes(235, 150, 40);
}  // namespace

SplashScreenLayout* BuildSplashScreen() {
    engine::Canvas* canvas = engine::Canvas::Create("SplashCanvas");
    canvas->SetReferenceResolution({kInterfaceWidth, kInterfaceHeight});
    canvas->SetMatchWidthOrHeight(0.5f);
    // Negative, so canvases with an order of zero or above draw over the splash.
    canvas->SetSortingOrder(-100);
    engine::RectTransform* square = ui::Node("Splash", &canvas->GetTransform(), {0.5f, 0.5f}, {0, 0}, {1, 1});
    ui::AddImage(square, kBackdrop, false);
    auto* layout = square->GetGameObject().AddComponent<SplashScreenLayout>();
    layout->canvasRectTransform = canvas->GetGameObject().GetComponent<engine::RectTransform>();
    // A child of the canvas, not of the square, so the square's size doesn't govern the title's
    // box.
    ui::AddLabel(&canvas->GetTransform(), "Title", "RACER", {0.5f, 0.5f}, {0, 0}, {900, 260}, 180)->SetColor(kTitle);
    return layout;
}
