/*
 * Builds the developer menu in code: a canvas over the race, a see-through opening button and a
 * full-screen panel of tools. Small helpers make the repeated sliders and lists, and each tool
 * component sits on the panel with its widgets assigned to it. Button presses call back into the
 * menu or a tool. When the tools are compiled out, the same entry point returns null and builds
 * nothing.
 */
#include "scenes/DevToolBuilder.h"

#include <string>

#include "core/GameAssets.h"
#include "devtools/DevTool.h"
#include "devtools/DevTool_AB.h"
#include "devtools/DevTool_Coin.h"
#include "devtools/DevTool_Example.h"
#include "devtools/DevTool_LevelSelect.h"
#include "devtools/DevTool_Transform.h"
#include "devtools/GG_UI_FPS.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/RaceInterface.h"
#include "scenes/UiNodes.h"
#include "services/remote/ABGroupManager.h"
#include "platform/storage/Preferences.h"

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using namespace ui;

#if RACER_DEV_TOOLS
namespace {

// Over the race and its panels, under the desktop's pause menu.
constexpr int kSortingOrder = 20000;
// Nearly opaque: the start screen's gear and texts behind would read through the labels.
const Color kPanel{0.1f, 0.1f, 0.14f, 0.97f};
const Color kField{1, 1, 1, 0.9f};
const Color kAction{0.2f, 0.55f, 0.9f, 1};
// The transform page's slider ranges: the track runs a few hundred units ahead.
constexpr float kPositionRange = 500.0f;
constexpr float kAngleRange = 360.0f;

// Takes its size from the field's SizeDelta, so the field needs a fixed size before this is
// called. The text starts empty and dark, to read on the pale field.
engine::Text* FieldText(RectTransform* field) {
    engine::Text* text = AddLabel(&field->GetTransform(), "Text", "", {0.5f, 0.5f}, {0, 0}, field->SizeDelta(), 40);
    text->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
    return text;
}

// Lays out one row, with the name at x = -380, the track at 20 and the value text at 380, and
// returns the parts the transform tool needs. The value text starts empty.
DevTool_Transform::DevSlider Slider(Transform* page, const char* name, float y, float range) {
    AddLabel(page, std::string(name) + " Label", name, {0.5f, 1}, {-380, y}, {200, 60}, 36);
    RectTransform* track = Node(name, page, {0.5f, 1}, {20, y}, {520, 40});
    AddImage(track, Color(1, 1, 1, 0.35f), true);
    auto* slider = track->GetGameObject().AddComponent<engine::Slider>();
    RectTransform* fill = FullNode("Fill", &track->GetTransform());
    // The fill takes no presses, so they reach the track beneath it, which carries the slider.
    AddImage(fill, kAction, false);
    slider->SetFillRect(fill);
    // The range runs both ways from zero: 500 gives -500 to 500, and 360 gives -360 to 360.
    slider->SetMinValue(-range);
    slider->SetMaxValue(range);
    DevTool_Transform::DevSlider s;
    s.className = name;
    s.slider = slider;
    s.valueText = AddLabel(page, std::string(name) + " Value", "", {0.5f, 1}, {380, y}, {160, 60}, 36);
    return s;
}

engine::Dropdown* List(Transform* page, const char* name, float y, const std::vector<std::string>& entries) {
    RectTransform* box = Node(name, page, {0.5f, 1}, {0, y}, {760, 90});
    engine::Image* image = AddImage(box, kField, true);
    auto* list = box->GetGameObject().AddComponent<engine::Dropdown>();
    list->SetTargetGraphic(image);
    list->SetCaptionText(FieldText(box));
    list->AddOptions(entries);
    // Refreshed after the options are added, so that the caption matches the current entry from
    // the start.
    list->RefreshShownValue();
    return list;
}

/// One entry per A/B test of the run, with the player's variant once drawn ("reviewPrompt:
/// afterSix"). Reading the stored assignment draws nothing: opening the menu changes no test.
std::vector<std::string> ABGroupEntries() {
    std::vector<std::string> entries;
    const Velmoran::ABGroupManager* manager = Velmoran::ABGroupManager::Instance;
    // With no manager or no groups, a single placeholder entry keeps the list from being empty.
    if (!manager || manager->abGroups.empty()) return {"no A/B tests"};
    const engine::Preferences& prefs = engine::Preferences::Current();
    for (const Velmoran::ABGroup& group : manager->abGroups) {
        // The key is the manager's prefix plus the group's name, so it must be composed just as
        // the manager does when it stores a variant.
        const std::string key = Velmoran::ABGroupManager::kAssignedPrefix + group.ABGroupName;
        entries.push_back(group.ABGroupName + ": " + (prefs.HasKey(key) ? prefs.GetString(key) : "not drawn yet"));
    }
    return entries;
}

}  // namespace
#endif

// RACER_DEV_TOOLS has to be defined as a number for this line to compile, although #if alone would
// take an undefined name as 0.
bool DevToolsBuiltIn() { return RACER_DEV_TOOLS != 0; }

// Callers must accept null, which is what a build without the tools returns. The casts to void
// there only keep the unused parameters from raising warnings.
DevTool* BuildDevTool(GameAssets& assets, int levelCount, Transform* target) {
#if !RACER_DEV_TOOLS
    (void)assets, (void)levelCount, (void)target;
    return nullptr;
#else
    engine::Canvas* canvas = engine::Canvas::Create("DevToolCanvas");
    canvas->SetReferenceResolution({kInterfaceWidth, kInterfaceHeight});
    canvas->SetMatchWidthOrHeight(1.0f);
    canvas->SetSortingOrder(kSortingOrder);
    Transform* root = &canvas->GetTransform();
    // The menu sits on the canvas object, not on the panel, so hiding the panel leaves it active.
    // It is made before the buttons because their callbacks capture its pointer.
    auto* menu = canvas->GetGameObject().AddComponent<DevTool>();

    // Clear, but a raycast target: a tester knows where to tap.
    engine::Button* open = AddButton(root, "DevToolHiddenButton", "", {0, 1}, {60, -60}, {120, 120}, Color(0, 0, 0, 0));
    open->onClick.AddListener([menu] { menu->OpenDevTool(); });
    menu->devToolHiddenButtonObj = &open->GetGameObject();

    RectTransform* panel = FullNode("DevToolPanel", root);
    AddImage(panel, kPanel, true);  // the race below takes no press while it shows
    Transform* page = &panel->GetTransform();
    menu->devToolPanel = &panel->GetGameObject();
    AddLabel(page, "Title", "DEVELOPER", {0.5f, 1}, {0, -90}, {900, 100}, 64);

    auto* coins = panel->GetGameObject().AddComponent<DevTool_Coin>();
    AddLabel(page, "Coins Label", "Coins", {0.5f, 1}, {-380, -220}, {200, 60}, 40);
    RectTransform* field = Node("CoinInput", page, {0.5f, 1}, {-10, -220}, {420, 90});
    engine::Image* fieldImage = AddImage(field, kField, true);
    auto* input = field->GetGameObject().AddComponent<engine::InputField>();
    input->SetTargetGraphic(fieldImage);
    input->SetTextComponent(FieldText(field));
    input->SetContentType(engine::InputField::ContentType::IntegerNumber);
    coins->inputField = input;
    coins->message = AddLabel(page, "Coins Message", "", {0.5f, 1}, {0, -300}, {960, 60}, 32);
    coins->message->SetColor(Color(1, 0.45f, 0.4f, 1));
    // The coin tool gets plain pointers into assets, here and in the loop below. Ownership stays
    // with assets, which must outlive the menu.
    coins->characterData = &assets.characterData;
    for (const auto& vehicle : assets.vehicleData) coins->vehicleDatas.push_back(vehicle.get());
    engine::Button* reset = AddButton(page, "ResetShopData", "RESET SHOP", {0.5f, 1}, {375, -220}, {290, 90}, kAction);
    reset->onClick.AddListener([coins] { coins->RESETSHOPDATA(); });

    auto* levels = panel->GetGameObject().AddComponent<DevTool_LevelSelect>();
    std::vector<std::string> entries;
    // Levels count from 1 but list entries from 0, so entry 0 reads "Level 1" and the last entry
    // reads levelCount.
    for (int level = 1; level <= levelCount; ++level) entries.push_back("Level " + std::to_string(level));
    levels->dropdown = List(page, "LevelSelect", -400, entries);

    auto* mover = panel->GetGameObject().AddComponent<DevTool_Transform>();
    mover->target = target;
    AddLabel(page, "Transform Caption", "MOVE THE SCENERY", {0.5f, 1}, {0, -520}, {760, 50}, 32);
    float y = -520;
    // y drops by 80 before each row: the positions land at -600, -680 and -760, the angles at
    // -840, -920 and -1000. Another row would reach -1080 and run into the A/B caption at -1085.
    for (const char* name : {"Pos X", "Pos Y", "Pos Z"}) mover->devSliders.push_back(Slider(page, name, y -= 80, kPositionRange));
    for (const char* name : {"Rot X", "Rot Y", "Rot Z"}) mover->devSliders.push_back(Slider(page, name, y -= 80, kAngleRange));

    auto* groups = panel->GetGameObject().AddComponent<DevTool_AB>();
    AddLabel(page, "AB Caption", "A/B TESTS", {0.5f, 1}, {0, -1085}, {760, 50}, 32);
    // The entries are read once, here, so the groups must already be in the manager when the menu
    // is built.
    groups->dropdown = List(page, "ABGroup", -1160, ABGroupEntries());
    auto* example = panel->GetGameObject().AddComponent<DevTool_Example>();

    auto* fps = panel->GetGameObject().AddComponent<GG_UI_FPS>();
    fps->fpsDisplay = AddLabel(page, "FPS", "", {0.5f, 1}, {0, -1280}, {400, 60}, 40);

    engine::Button* save = AddButton(page, "Save", "SAVE", {0.5f, 0}, {-330, 160}, {280, 120}, kAction);
    save->onClick.AddListener([menu] { menu->SAVEBUTTON(); });
    engine::Button* restart = AddButton(page, "Restart", "RESTART", {0.5f, 0}, {0, 160}, {280, 120}, kAction);
    restart->onClick.AddListener([menu] { menu->RESTARTBUTTON(); });
    engine::Button* close = AddButton(page, "Close", "CLOSE", {0.5f, 0}, {330, 160}, {280, 120}, kAction);
    close->onClick.AddListener([menu] { menu->CloseDevTool(); });

    // The frame-rate display is left out of this list, though it sits on the same panel.
    menu->tools = {coins, levels, mover, groups, example};
    // Hidden last, once everything is connected, so the menu starts closed with just the clear
    // corner button to open it.
    panel->GetGameObject().SetActive(false);
    return menu;
#endif
}
