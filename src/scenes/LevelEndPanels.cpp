#include "scenes/LevelEndPanels.h"

#include <cmath>
#include <memory>

#include "bonus/MeterLine.h"
#include "bonus/PerfectManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/UiNodes.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/LoseReason.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using ui::AddButton;
using ui::AddImage;
using ui::AddLabel;
using ui::FullNode;
using ui::Node;

constexpr Vec2 kMeterSize{800, 36};
const Color kDim(0, 0, 0, 0.7f);
const Color kGo = Color::Bytes(60, 190, 90);
const Color kOffer = Color::Bytes(245, 170, 30);
const Color kQuiet = Color::Bytes(120, 120, 130);

/// A row that lays its children out side by side across the meter.
engine::GridLayoutGroup* Row(RectTransform* rect, int cells, float height) {
    auto* grid = rect->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    grid->SetCellSize({kMeterSize.x / static_cast<float>(cells > 0 ? cells : 1), height});
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    return grid;
}

}  // namespace

PerfectManager* BuildPerfectPanel(Transform& canvas, const LevelEndLook& look) {
    // The manager's own node stays active: it judges and spends while its panel is hidden.
    RectTransform* root = Node("PerfectManager", &canvas, {0.5f, 1}, {0, -300}, {kMeterSize.x, 200});
    auto* perfect = root->GetGameObject().AddComponent<PerfectManager>();
    RectTransform* panel = FullNode("PerfectPanel", &root->GetTransform());
    perfect->perfectPanel = &panel->GetGameObject();

    const int cells = look.playerPlatforms > 1 ? look.playerPlatforms - 1 : 1;
    RectTransform* colours = Node("Colours", &panel->GetTransform(), {0.5f, 0.5f}, {0, 0}, kMeterSize);
    Row(colours, cells, kMeterSize.y);
    colours->GetGameObject().SetActive(false);
    perfect->colourfulPanel = &colours->GetTransform();

    // The meter covers the cells from the right: full (all covered) with no streak.
    RectTransform* meterNode = Node("Meter", &panel->GetTransform(), {0.5f, 0.5f}, {0, 0}, kMeterSize);
    perfect->fillArea = AddImage(meterNode, Color::Clear(), false);
    auto* meter = meterNode->GetGameObject().AddComponent<engine::Slider>();
    meter->SetDirection(engine::Slider::Direction::RightToLeft);
    meter->SetInteractable(false);
    RectTransform* fill = FullNode("Fill", &meterNode->GetTransform());
    AddImage(fill, PerfectManager::kMeterFillColor, false);
    meter->SetFillRect(fill);
    perfect->perfectMeter = meter;

    // What the meter counts: its cells light up, left to right, with each perfect in a row.
    AddLabel(&panel->GetTransform(), "MeterCaption", "PERFECT STREAK", {0.5f, 0.5f}, {0, 46}, {kMeterSize.x, 40}, 34);

    RectTransform* lines = Node("Lines", &panel->GetTransform(), {0.5f, 0.5f}, {0, -45}, {kMeterSize.x, 40});
    Row(lines, cells, 40);
    lines->GetGameObject().SetActive(false);
    perfect->perfectMeterLinePanel = &lines->GetTransform();

    // Well under the meter's "x3" marks: the pop leaves the caption tilted, which lifts one end.
    perfect->perfectText = AddLabel(&panel->GetTransform(), "PerfectText", "", {0.5f, 0.5f}, {0, -190}, {800, 90}, 72);
    perfect->colorPanelObjPrefab = engine::Prefab("Cell", [](engine::GameObject& cell) {
        cell.AddComponent<RectTransform>();
        cell.AddComponent<engine::Image>()->SetRaycastTarget(false);
    });
    perfect->perfectMeterLineObjPrefab = engine::Prefab("Line", [](engine::GameObject& root) {
        root.AddComponent<RectTransform>();
        auto* line = root.AddComponent<MeterLine>();
        RectTransform* shown = FullNode("Panel", &root.GetTransform());
        line->panel = &shown->GetGameObject();
        line->text = AddLabel(&shown->GetTransform(), "Text", "", {0.5f, 0.5f}, {0, 0}, {120, 40}, 32);
    });
    perfect->notPerfectTextList = look.notPerfectTexts;
    perfect->colourfulPanelColors = look.meterColors;
    panel->GetGameObject().SetActive(false);
    return perfect;
}

namespace {

// The needle's dial: a fan of coloured bars from the needle's foot, one per multiplier zone,
// so the player sees where the needle must stop. Angles as the win panel reads them.
constexpr float kDialPivotY = 110;
constexpr float kDialRadius = 210;

void AddNeedleDial(Transform* offer) {
    struct Zone {
        float from, to;
        Color color;
    };
    const Zone zones[] = {{0, 2.5f, Color::Bytes(70, 200, 90)},
                          {2.5f, 7.85f, Color::Bytes(190, 215, 60)},
                          {7.85f, 13.3f, Color::Bytes(240, 130, 40)},
                          {13.3f, 17, Color::Bytes(220, 60, 50)}};
    RectTransform* dial = Node("Dial", offer, {0.5f, 0}, {0, kDialPivotY}, {0, 0});
    for (const Zone& zone : zones) {
        for (float side : {-1.0f, 1.0f}) {
            if (zone.from == 0 && side > 0) continue;  // the centre zone is one bar across zero
            const float middle = zone.from == 0 ? 0 : side * (zone.from + zone.to) / 2;
            const float span = zone.from == 0 ? 2 * zone.to : zone.to - zone.from;
            const float width = 2 * kDialRadius * std::tan(span / 2 * 3.14159265f / 180);
            RectTransform* bar = Node("Zone", &dial->GetTransform(), {0.5f, 0.5f}, {0, 0}, {width, kDialRadius});
            bar->SetPivot({0.5f, 0});
            bar->GetTransform().SetLocalRotation(engine::Quat::Euler(0, 0, middle));
            AddImage(bar, zone.color, false);
        }
    }
}

GG_UI_WinPanel* BuildWinPanel(Transform& canvas) {
    RectTransform* root = FullNode("WinPanel", &canvas);
    auto* win = root->GetGameObject().AddComponent<GG_UI_WinPanel>();
    RectTransform* panel = FullNode("Panel", &root->GetTransform());
    AddImage(panel, kDim, true);  // the race behind it takes no press
    win->winPanel = &panel->GetGameObject();
    Transform* p = &panel->GetTransform();
    AddLabel(p, "Title", "YOU WIN!", {0.5f, 1}, {0, -300}, {900, 140}, 110);
    win->youEarnedCoinText = AddLabel(p, "YouEarned", "0", {0.5f, 1}, {0, -470}, {600, 110}, 96);
    win->nextLevelCoinText = AddLabel(p, "NextLevelCoin", "", {0.5f, 1}, {0, -560}, {600, 60}, 40);

    // The needle swings over the multiplier zones; pressing the offer asks for the ad.
    engine::Button* claim = AddButton(p, "MultiRevenue", "", {0.5f, 0.5f}, {0, 120}, {800, 420}, kOffer);
    claim->onClick.AddListener(win, &GG_UI_WinPanel::APPLYCLAIM);
    win->multiRevenuePanel = &claim->GetGameObject();
    Transform* offer = &claim->GetTransform();
    AddNeedleDial(offer);
    RectTransform* needle = Node("Needle", offer, {0.5f, 0}, {0, kDialPivotY}, {16, kDialRadius});
    needle->SetPivot({0.5f, 0});  // it swings about its foot
    AddImage(needle, Color::White(), false);
    win->indicator = &needle->GetTransform();
    win->claimText = AddLabel(offer, "ClaimText", "", {0.5f, 1}, {0, -50}, {700, 80}, 64);
    win->claimCoinTextMultiRev = AddLabel(offer, "ClaimCoin", "", {0.5f, 0}, {0, 50}, {700, 70}, 56);

    // The doubling offer.
    RectTransform* claimPanel = Node("ClaimPanel", p, {0.5f, 0.5f}, {0, -230}, {800, 160});
    win->claimPanel = &claimPanel->GetGameObject();
    win->claimButton = AddButton(&claimPanel->GetTransform(), "Double", "DOUBLE", {0.5f, 0.5f}, {0, 0}, {600, 140}, kOffer);
    win->claimButton->onClick.AddListener(win, &GG_UI_WinPanel::RWContinue);
    // Beside the offer, the sign of a video to watch for it.
    RectTransform* timer = Node("ClaimTimer", &claimPanel->GetTransform(), {1, 0.5f}, {-45, 0}, {80, 80});
    win->claimTimer = AddImage(timer, Color::White(), false);
    engine::Sprite video;
    video.name = "Watch a video";
    video.color = kOffer;
    video.shape = engine::SpriteShape::Circle;
    video.icon = "video";
    win->claimTimer->SetSprite(std::make_shared<const engine::Sprite>(std::move(video)));
    win->claimCoinText = AddLabel(&claimPanel->GetTransform(), "ClaimCoinText", "", {0.5f, 0}, {0, -30}, {600, 50}, 36);

    // The plain reward; it is the panel's way on to the next level.
    engine::Button* get = AddButton(p, "Get", "GET", {0.5f, 0}, {0, 320}, {520, 150}, kGo);
    get->onClick.AddListener(win, &GG_UI_WinPanel::GETBUTTON);
    win->getCoinText = AddLabel(&get->GetTransform(), "Amount", "", {0.5f, 0}, {0, -40}, {500, 50}, 40);
    win->nextButton = &get->GetGameObject();
    panel->GetGameObject().SetActive(false);
    return win;
}

GG_UI_LosePanel* BuildLosePanel(Transform& canvas) {
    RectTransform* root = FullNode("LosePanel", &canvas);
    auto* lose = root->GetGameObject().AddComponent<GG_UI_LosePanel>();
    RectTransform* panel = FullNode("Panel", &root->GetTransform());
    AddImage(panel, kDim, true);
    lose->losePanel = &panel->GetGameObject();
    Transform* p = &panel->GetTransform();
    AddLabel(p, "Title", "YOU LOST", {0.5f, 1}, {0, -320}, {900, 140}, 110);
    // Why, in a line under the title, written when the race is lost.
    auto* reason = root->GetGameObject().AddComponent<LoseReason>();
    reason->text = AddLabel(p, "Reason", "", {0.5f, 1}, {0, -475}, {940, 130}, 48);  // two lines
    reason->text->SetColor(Color::Bytes(255, 214, 60));

    // The countdown: the seconds left, large, over a bar that empties.
    RectTransform* bar = Node("TimeBar", p, {0.5f, 0.5f}, {0, 230}, {640, 36});
    engine::Image* fill = AddImage(bar, kOffer, false);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    lose->timeBar = fill;
    lose->countdownText = AddLabel(&bar->GetTransform(), "Seconds", "", {0.5f, 1}, {0, 80}, {200, 120}, 110);
    lose->continueButton = AddButton(p, "Continue", "CONTINUE", {0.5f, 0.5f}, {0, 60}, {640, 170}, kOffer);
    lose->continueButton->onClick.AddListener(lose, &GG_UI_LosePanel::RWContinue);
    lose->continueAnim = lose->continueButton->GetGameObject().AddComponent<engine::Animator>();
    lose->noThanksButton = AddButton(p, "NoThanks", "NO THANKS", {0.5f, 0.5f}, {0, -200}, {480, 120}, kQuiet);
    lose->noThanksText = lose->noThanksButton->GetGameObject().GetComponentInChildren<engine::Text>();
    lose->noThanksButton->onClick.AddListener(lose, &GG_UI_LosePanel::LoseGame);
    lose->restartButton = AddButton(p, "Restart", "RESTART", {0.5f, 0.5f}, {0, -200}, {520, 150}, kGo);
    lose->restartButton->onClick.AddListener(lose, &GG_UI_LosePanel::LoseGame);
    panel->GetGameObject().SetActive(false);
    return lose;
}

}  // namespace

LevelEndPanels BuildEndPanels(Transform& canvas) {
    LevelEndPanels panels;
    panels.winPanel = BuildWinPanel(canvas);
    panels.losePanel = BuildLosePanel(canvas);
    return panels;
}
