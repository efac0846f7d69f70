#include "scenes/RaceInterface.h"

#include <memory>

#include "scenes/UiNodes.h"
#include "scenes/SettingsBuilder.h"
#include "scenes/TutorialBuilder.h"

#include "core/TapToStart.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "bonus/PerfectManager.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/ImageCaption.h"
#include "ui/GG_UI_ProgressBar_Slider.h"
#include "tutorial/GG_UI_Tutorial.h"
#include "ui/RequestStoreReview.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"

namespace {

using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using ui::AddImage;
using ui::AddLabel;
using ui::FullNode;
using ui::Node;

// The button cells: three to a line, two lines at most. The marked button grows by a third of
// its size (SelectButton::kSelectedScale), half of that on each side: the gaps take that growth,
// so it never covers a neighbour, and a line of three keeps a margin to a phone's edges.
constexpr Vec2 kButtonCell{260, 170};
constexpr Vec2 kButtonSpacing{42, 30};
constexpr float kRowHeight = 2 * kButtonCell.y + kButtonSpacing.y;
// The caption's strip at the bottom of a button; the picture's icon sits above it.
constexpr float kCaptionHeight = 40;
constexpr float kCaptionStrip = 52;
// The progress bars' colours, and their names' at the bars' start.
const engine::Color kPlayerColor(0.3f, 0.8f, 0.3f);
const engine::Color kOpponentColor(0.9f, 0.3f, 0.25f);
// The start prompt's height from the screen's middle: below where the racer waits.
constexpr float kTapBandY = -380;

ControlPanel* BuildSelectionRow(Transform* root, const RaceInterfaceLook& look) {
    // Every holder on the canvas is a full-screen node, so what it holds is anchored to the screen.
    engine::GameObject* holder = &FullNode("ControlPanel", root)->GetGameObject();
    // The row sits above the bottom edge; wide screens lift it further (the row does that itself).
    RectTransform* row =
        Node("SelectButtons", &holder->GetTransform(), {0.5f, 0}, {0, 60 + kRowHeight / 2}, {kInterfaceWidth, kRowHeight});
    auto* grid = row->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetCellSize(kButtonCell);
    grid->SetSpacing(kButtonSpacing);
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);

    auto* panel = holder->AddComponent<ControlPanel>();
    panel->controlPanel = &row->GetGameObject();
    panel->gridLayoutGroup = grid;
    for (const SelectButtonLook& b : look.buttons) {
        RectTransform* cell = engine::CreateUiNode("Button " + std::string(ToString(b.vehicleType)), &row->GetTransform(),
                                                   kButtonCell);
        auto* image = cell->GetGameObject().AddComponent<engine::Image>(b.unselected);
        image->SetIconClearBelow(kCaptionStrip / kButtonCell.y);
        auto* button = cell->GetGameObject().AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        auto* select = cell->GetGameObject().AddComponent<SelectButton>();
        select->vehicleType = b.vehicleType;
        select->buttonImage = image;
        select->s_selected = b.selected;
        select->s_unselected = b.unselected;
        button->onClick.AddListener(select, &SelectButton::SelectedButton);
        auto* caption = cell->GetGameObject().AddComponent<ImageCaption>();
        caption->image = image;
        caption->caption = AddLabel(&cell->GetTransform(), "Label", b.label, {0.5f, 0},
                                   {0, kCaptionStrip / 2}, {kButtonCell.x - 16, kCaptionHeight}, 30);
        // The scene's own list, as authored; the row rebuilds it from its children when created.
        panel->selectButtons.emplace_back(select);
    }
    row->GetGameObject().SetActive(false);
    return panel;
}

GG_UI_CoinPanel* BuildCoinPanel(Transform* root, const RaceInterfaceLook& look) {
    engine::GameObject* holder = &FullNode("CoinPanel", root)->GetGameObject();
    RectTransform* box = Node("Coins", &holder->GetTransform(), {1, 1}, {-170, -220}, {280, 90});
    AddImage(box, engine::Color(0, 0, 0, 0.45f), false);
    RectTransform* icon = Node("Icon", &box->GetTransform(), {0, 0.5f}, {45, 0}, {70, 70});
    AddImage(icon, engine::Color::White(), false)->SetSprite(look.coinIcon);
    auto* panel = holder->AddComponent<GG_UI_CoinPanel>();
    panel->coinPanel = &box->GetGameObject();
    panel->coinText = AddLabel(&box->GetTransform(), "Amount", "0", {0.5f, 0.5f}, {35, 0}, {190, 80}, 48);
    box->GetGameObject().SetActive(false);
    return panel;
}

engine::Slider* BuildSlider(Transform* parent, std::string name, float y, engine::Color fill) {
    RectTransform* track = Node(std::move(name), parent, {0.5f, 0.5f}, {0, y}, {640, 26});
    AddImage(track, engine::Color(1, 1, 1, 0.35f), false);
    auto* slider = track->GetGameObject().AddComponent<engine::Slider>();
    RectTransform* fillRect = FullNode("Fill", &track->GetTransform());
    AddImage(fillRect, fill, false);
    slider->SetFillRect(fillRect);
    slider->SetInteractable(false);  // it shows the race, it takes no drag
    return slider;
}

GG_UI_ProgressBar_Slider* BuildProgressBar(Transform* root) {
    engine::GameObject* holder = &FullNode("ProgressBar", root)->GetGameObject();
    RectTransform* bar = Node("Bar", &holder->GetTransform(), {0.5f, 1}, {0, -110}, {900, 120});
    auto* progress = holder->AddComponent<GG_UI_ProgressBar_Slider>();
    progress->sliderPanel = &bar->GetGameObject();
    progress->enemyProgressSlider = BuildSlider(&bar->GetTransform(), "EnemyProgress", -18, kOpponentColor);
    progress->playerProgressSlider = BuildSlider(&bar->GetTransform(), "PlayerProgress", 18, kPlayerColor);
    // At the start, who is who: each racer's name in its bar's colour; at the end, the finish.
    RectTransform* current = Node("CurrentLevel", &bar->GetTransform(), {0, 0.5f}, {60, 0}, {120, 100});
    progress->currentLevelImage = AddImage(current, engine::Color::Clear(), false);
    AddLabel(&current->GetTransform(), "You", "YOU", {0.5f, 0.5f}, {0, 19}, {120, 38}, 33)
        ->SetColor(kPlayerColor);
    AddLabel(&current->GetTransform(), "Rival", "RIVAL", {0.5f, 0.5f}, {0, -19}, {120, 38}, 33)
        ->SetColor(kOpponentColor);
    RectTransform* next = Node("NextLevel", &bar->GetTransform(), {1, 0.5f}, {-60, 0}, {100, 100});
    progress->nextLevelImage = AddImage(next, engine::Color::White(), false);
    engine::Sprite flag;
    flag.name = "Finish";
    flag.color = engine::Color(0.95f, 0.95f, 0.95f);
    flag.shape = engine::SpriteShape::RoundedRect;
    flag.icon = "flag";
    progress->nextLevelImage->SetSprite(std::make_shared<const engine::Sprite>(std::move(flag)));
    progress->currentLevelText =
        AddLabel(&bar->GetTransform(), "CurrentLevelText", "", {0.5f, 0}, {0, -30}, {400, 50}, 40);
    progress->nextLevelText = AddLabel(&next->GetTransform(), "NextLevelText", "", {0.5f, 0.5f}, {0, 0}, {100, 100}, 40);
    bar->GetGameObject().SetActive(false);
    return progress;
}

TapToStart* BuildStartScreen(Transform* root, const RaceInterfaceLook& look) {
    RectTransform* screen = FullNode("TapToStart", root);
    RectTransform* panel = FullNode("Panel", &screen->GetTransform());
    // Clear, but it takes the press: the whole screen is the start button.
    engine::Image* surface = AddImage(panel, engine::Color::Clear(), true);
    auto* button = panel->GetGameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(surface);
    // The game's name and the level that waits, under the settings' gear and over the shops.
    engine::Text* title = AddLabel(&panel->GetTransform(), "Title", look.title, {0.5f, 1}, {0, -330}, {900, 150}, 130);
    title->SetColor(engine::Color::Bytes(255, 214, 60));
    engine::Text* level = AddLabel(&panel->GetTransform(), "LevelText", "", {0.5f, 1}, {0, -445}, {600, 70}, 56);
    // A dim band behind the prompt keeps it readable over snow and ice as well as over asphalt;
    // it sits under the racer waiting at the start line, never over it.
    RectTransform* band = Node("TapBand", &panel->GetTransform(), {0.5f, 0.5f}, {0, kTapBandY}, {0, 170});
    band->SetAnchors({0, 0.5f}, {1, 0.5f});  // edge to edge on any screen
    AddImage(band, engine::Color(0, 0, 0, 0.35f), false);
    engine::Text* text = AddLabel(&panel->GetTransform(), "TapText", look.tapToStartText, {0.5f, 0.5f}, {0, kTapBandY},
                                  {900, 120}, 80);
    auto* start = screen->GetGameObject().AddComponent<TapToStart>();
    start->levelText = level;
    start->panel = &panel->GetGameObject();
    start->textTransform = &text->GetTransform();
    start->startButton = button;
    button->onClick.AddListener(start, &TapToStart::STARTBUTTON);
    return start;
}

}  // namespace

RaceInterface BuildRaceInterface(const RaceInterfaceLook& look) {
    RaceInterface ui;
    ui.canvas = engine::Canvas::Create("Canvas");
    ui.canvas->SetReferenceResolution({kInterfaceWidth, kInterfaceHeight});
    // Portrait first: a wider screen (a tablet) keeps the phone's proportions top to bottom, so
    // the row stays as low and the panels as tall as on a phone, with room at the sides.
    ui.canvas->SetMatchWidthOrHeight(1.0f);
    Transform* root = &ui.canvas->GetTransform();

    ui.uIManager = FullNode("UIManager", root)->GetGameObject().AddComponent<UIManager>();
    ui.controlPanel = BuildSelectionRow(root, look);
    ui.tutorialPanel = BuildTutorialPanel(*root);  // the hand over the row's buttons
    ui.progressBar = BuildProgressBar(root);
    ui.coinPanel = BuildCoinPanel(root, look);
    ui.perfectManager = BuildPerfectPanel(*root, look.levelEnd);
    ui.tapToStart = BuildStartScreen(root, look);  // over the racing interface: it takes every press
    ui.settingsPanel = BuildSettingsPanel(*root);  // over the start screen, whose press is everywhere else
    ui.requestStoreReview = BuildStoreReview(*root);
    const LevelEndPanels end = BuildEndPanels(*root);
    ui.winPanel = end.winPanel;
    ui.losePanel = end.losePanel;

    ui.uIManager->controlPanel = ui.controlPanel;
    ui.uIManager->tapToStart = ui.tapToStart;
    ui.uIManager->progressBar = ui.progressBar;
    ui.uIManager->coinPanel = ui.coinPanel;
    ui.uIManager->perfectManager = ui.perfectManager;
    ui.uIManager->winPanel = ui.winPanel;
    ui.uIManager->losePanel = ui.losePanel;
    ui.uIManager->tutorialPanel = ui.tutorialPanel;
    ui.uIManager->requestStoreReview = ui.requestStoreReview;
    return ui;
}
