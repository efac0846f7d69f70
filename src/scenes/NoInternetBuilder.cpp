#include "scenes/NoInternetBuilder.h"

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/RaceInterface.h"
#include "scenes/UiNodes.h"
#include "services/network/NetworkController.h"
#include "services/network/NoInternetController.h"

namespace {

using engine::Color;

// Over the developer menu's canvas (20000), under the window's own menus and screens.
constexpr int kSortingOrder = 25000;
const Color kBackdrop = Color::Bytes(14, 18, 30, 235);
const Color kCard = Color::Bytes(40, 48, 72);
const Color kWarning = Color::Bytes(235, 150, 40);

}  // namespace

Common::NoInternetController* BuildNoInternetBlock() {
    engine::Canvas* canvas = engine::Canvas::Create("NoInternetCanvas");
    canvas->SetReferenceResolution({kInterfaceWidth, kInterfaceHeight});
    // Halfway between width and height, so the notice reads on a phone, a tablet and a wide window.
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(kSortingOrder);
    engine::GameObject& holder = canvas->GetGameObject();
    engine::World::Current().KeepAcrossLoads(holder);

    engine::RectTransform* panel = ui::FullNode("NoInternetPanel", &canvas->GetTransform());
    ui::AddImage(panel, kBackdrop, true);  // the game below takes no press while it shows
    engine::RectTransform* card = ui::Node("Card", &panel->GetTransform(), {0.5f, 0.5f}, {0, 0}, {900, 700});
    ui::AddImage(card, kCard, false);
    engine::Transform& c = card->GetTransform();
    engine::RectTransform* stripe = ui::Node("Stripe", &c, {0.5f, 1}, {0, -20}, {900, 40});
    ui::AddImage(stripe, kWarning, false);
    ui::AddLabel(&c, "Title", "NO INTERNET\nCONNECTION", {0.5f, 1}, {0, -200}, {820, 220}, 80)->SetColor(kWarning);
    engine::Text* body = ui::AddLabel(&c, "Body", "The game waits here and goes on by itself once the connection is back.",
                                      {0.5f, 0}, {0, 190}, {780, 220}, 48);
    body->SetColor(Color(1, 1, 1, 0.9f));
    panel->GetGameObject().SetActive(false);

    // The watcher lives beside the block, so the controller finds it in whatever scene is loaded.
    holder.AddComponent<Common::NetworkController>();
    auto* block = holder.AddComponent<Common::NoInternetController>();
    block->noInternetPanel = &panel->GetGameObject();
    return block;
}
