/*
 * Builds two pieces of start-screen interface from nodes, images and buttons: the settings with
 * their gear, window and loading overlay, and the star-rating prompt. Each builder makes a
 * full-screen holder, puts the controlling component on it and hands that component the nodes it
 * works with, while presses are bound to its methods. The holder stays active and only the
 * backdrop beneath it, which carries the window, is switched off at the end, so the component does
 * not go inactive with its window. The icon and window helpers serve both builders.
 */
#include "scenes/SettingsBuilder.h"

#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiNodes.h"
#include "sound/SoundSettingSwitch.h"
#include "ui/ConnectProblemPanel.h"
#include "ui/RequestStoreReview.h"
#include "ui/SettingsPanel.h"

namespace {

using engine::Color;
using engine::Vec2;

// Some of these colours serve twice: kWindow also paints the gear, kOn the SUBMIT button and kOff
// the NO THANKS button, so a change for the switches shows there too.
const Color kWindow = Color::Bytes(40, 48, 72);
const Color kOn = Color::Bytes(70, 170, 90);
const Color kOff = Color::Bytes(120, 120, 130);
const Color kClose = Color::Bytes(200, 55, 55);
const Color kAction = Color::Bytes(235, 150, 40);
const Color kStar = Color::Bytes(255, 200, 40);

// The sprite is shared as const, so one result can go to several images, as one dim and one lit
// star do for the whole row of stars.
engine::SpritePtr Icon(const std::string& name, const char* icon, Color color, engine::SpriteShape shape) {
    engine::Sprite sprite;
    sprite.name = name;
    sprite.color = color;
    sprite.shape = shape;
    sprite.icon = icon;
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

/// One row of the settings' column: the caption on the left, an ON switch on the right, and the
/// OFF look over the switch (it takes no press, so the switch still toggles under it).
struct SwitchRow {
    engine::Button* toggle = nullptr;
    engine::GameObject* offLook = nullptr;
};

// Rows are stacked from the column's top: centres at -60, -190 and -320 for index 0, 1 and 2, each
// 120 high with a gap of 10, which fits the column's height of 390.
SwitchRow AddSwitchRow(engine::Transform& column, const std::string& name, const std::string& caption, int index) {
    engine::RectTransform* row = ui::Node(name, &column, {0.5f, 1}, {0, -60.0f - 130.0f * index}, {700, 120});
    ui::AddLabel(&row->GetTransform(), "Caption", caption, {0, 0.5f}, {190, 0}, {380, 100}, 56);
    SwitchRow made;
    made.toggle = ui::AddButton(&row->GetTransform(), "Switch", "ON", {1, 0.5f}, {-110, 0}, {200, 100}, kOn);
    // A child of the switch, centred on it and of the same size, so while active it covers the ON
    // caption completely.
    engine::RectTransform* off = ui::Node("Off", &made.toggle->GetTransform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    ui::AddImage(off, kOff, false);
    ui::AddLabel(&off->GetTransform(), "Caption", "OFF", {0.5f, 0.5f}, {0, 0}, {200, 100}, 44);
    // Off at first, so a new row reads ON until something activates this node.
    off->GetGameObject().SetActive(false);
    made.offLook = &off->GetGameObject();
    return made;
}

// The caption is chosen by comparing the name: exactly "Sound" gives SOUND and any other name
// gives MUSIC, so a further kind of switch would need its own case here.
void AddSoundSwitch(engine::Transform& column, const std::string& name, SoundSettingSwitch::Which which, int index) {
    const SwitchRow row = AddSwitchRow(column, name, name == "Sound" ? "SOUND" : "MUSIC", index);
    auto* sound = row.toggle->GetGameObject().AddComponent<SoundSettingSwitch>();
    sound->which = which;
    sound->offLook = row.offLook;
    row.toggle->onClick.AddListener(sound, &SoundSettingSwitch::Toggle);
}

/// A dimmed full-screen backdrop that takes the presses behind a window, and the window on it.
engine::RectTransform* Window(engine::Transform& root, const std::string& name, Vec2 size,
                              engine::RectTransform*& backdrop) {
    // The caller gets two nodes: the window to fill as the result, and the backdrop through the
    // reference. Switching the backdrop off hides the window too, since it is the parent.
    backdrop = ui::FullNode(name, &root);
    ui::AddImage(backdrop, Color(0, 0, 0, 0.55f), true);
    engine::RectTransform* window = ui::Node("Window", &backdrop->GetTransform(), {0.5f, 0.5f}, {0, 0}, size);
    ui::AddImage(window, kWindow, true);
    return window;
}

}  // namespace

// The gear, the backdrop and the overlay are made in that order under one holder, so that the
// later ones lie over the earlier.
SettingsPanel* BuildSettingsPanel(engine::Transform& root) {
    engine::RectTransform* holder = ui::FullNode("Settings", &root);
    auto* settings = holder->GetGameObject().AddComponent<SettingsPanel>();

    engine::Button* gear = ui::AddButton(&holder->GetTransform(), "Gear", "", {0, 1}, {110, -220}, {140, 140}, kWindow);
    // Relies on AddButton putting the Image on the button's own object; the gear picture replaces
    // a caption.
    gear->GetGameObject().GetComponent<engine::Image>()->SetSprite(
        Icon("SettingsGear", "gear", kWindow, engine::SpriteShape::Circle));
    gear->onClick.AddListener(settings, &SettingsPanel::SETTINGSOPEN);
    settings->openButton = &gear->GetGameObject();

    engine::RectTransform* backdrop = nullptr;
    engine::RectTransform* window = Window(holder->GetTransform(), "Panel", {820, 900}, backdrop);
    engine::Transform& w = window->GetTransform();
    ui::AddLabel(&w, "Title", "SETTINGS", {0.5f, 1}, {0, -90}, {700, 110}, 72);
    ui::AddButton(&w, "Close", "X", {1, 1}, {-80, -80}, {110, 110}, kClose)
        ->onClick.AddListener(settings, &SettingsPanel::SETTINGSCLOSE);

    // One row per switch, top to bottom: vibration (on until the player says otherwise), sound, music.
    // The column's centre is placed, so its top stands 200 under the window's, below the title.
    engine::RectTransform* column = ui::Node("Switches", &w, {0.5f, 1}, {0, -395}, {700, 390});
    settings->switches = &column->GetGameObject();
    // Vibration has no component of its own: the settings panel takes its presses and holds its
    // OFF look, while the two rows below each get a SoundSettingSwitch.
    const SwitchRow vibration = AddSwitchRow(column->GetTransform(), "Vibration", "VIBRATION", 0);
    vibration.toggle->onClick.AddListener(settings, &SettingsPanel::ONOFFBUTTON);
    settings->ui_off = vibration.offLook;
    AddSoundSwitch(column->GetTransform(), "Sound", SoundSettingSwitch::Which::Sound, 1);
    AddSoundSwitch(column->GetTransform(), "Music", SoundSettingSwitch::Which::Music, 2);

    // Its top edge lies 660 under the window's top (900 - 180 - 60), which is 70 below the end of
    // the switches' column at 590.
    engine::Button* privacy =
        ui::AddButton(&w, "Privacy options", "PRIVACY OPTIONS", {0.5f, 0}, {0, 180}, {560, 120}, kAction);
    // Starts hidden and gets no listener here; the panel receives the button itself.
    privacy->GetGameObject().SetActive(false);
    settings->cmpButton = privacy;

    // Over the window while the privacy form loads.
    engine::RectTransform* overlay = ui::FullNode("Connection", &holder->GetTransform());
    ui::AddImage(overlay, Color(0, 0, 0, 0.8f), true);
    engine::Text* message =
        ui::AddLabel(&overlay->GetTransform(), "Message", "LOADING", {0.5f, 0.5f}, {0, 0}, {1000, 260}, 72);
    // Switched off before the component is added, and the text is assigned before anything can
    // show the overlay.
    overlay->GetGameObject().SetActive(false);
    auto* connection = overlay->GetGameObject().AddComponent<ConnectProblemPanel>();
    connection->panelText = message;
    settings->connectProblemPanel = connection;

    // The panel is given the backdrop and not the window, so showing it brings the dimming and the
    // blocking of presses along. The gear is a sibling and stays visible.
    backdrop->GetGameObject().SetActive(false);
    settings->panel = &backdrop->GetGameObject();
    return settings;
}

RequestStoreReview* BuildStoreReview(engine::Transform& root) {
    engine::RectTransform* holder = ui::FullNode("StoreReview", &root);
    auto* review = holder->GetGameObject().AddComponent<RequestStoreReview>();
    engine::RectTransform* backdrop = nullptr;
    engine::RectTransform* window = Window(holder->GetTransform(), "Prompt", {900, 820}, backdrop);
    engine::Transform& w = window->GetTransform();
    // Narrower than the window, so the title stays clear of the close button at its top right.
    ui::AddLabel(&w, "Title", "ENJOYING THE RACE?", {0.5f, 1}, {0, -100}, {640, 110}, 56);
    ui::AddLabel(&w, "Ask", "TAP A STAR TO RATE IT", {0.5f, 1}, {0, -200}, {820, 80}, 44);
    ui::AddButton(&w, "Close", "X", {1, 1}, {-80, -80}, {110, 110}, kClose)
        ->onClick.AddListener(review, &RequestStoreReview::CANCEL);

    // The two sprites differ in name alone. The dim and the lit look come from the colours of the
    // images that carry them: white at a quarter opacity, and kStar.
    const engine::SpritePtr dim = Icon("ReviewStarDim", "star", Color::Clear(), engine::SpriteShape::Rect);
    const engine::SpritePtr lit = Icon("ReviewStarLit", "star", Color::Clear(), engine::SpriteShape::Rect);
    constexpr int kStars = 5;
    for (int i = 0; i < kStars; ++i) {
        // Offsets run -300, -150, 0, 150, 300, leaving 20 between stars 130 wide. The 2 is the
        // middle index of five, so it has to change together with kStars.
        const Vec2 offset{(i - 2) * 150.0f, 20};
        engine::RectTransform* cell = ui::Node("Star " + std::to_string(i + 1), &w, {0.5f, 0.5f}, offset, {130, 130});
        engine::Image* back = ui::AddImage(cell, Color(1, 1, 1, 0.25f), true);
        back->SetSprite(dim);
        auto* button = cell->GetGameObject().AddComponent<engine::Button>();
        button->SetTargetGraphic(back);
        const int count = i + 1;
        // Both captures are copies, because the loop's variables are gone when a star is pressed.
        // The component itself must still be alive then.
        button->onClick.AddListener([review, count] { review->OPENSTAR(count); });
        engine::RectTransform* on = ui::Node("Lit", &cell->GetTransform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
        ui::AddImage(on, kStar, false)->SetSprite(lit);
        on->GetGameObject().SetActive(false);
        // Kept in the order of the stars: element i is the lit look of the star that reports i +
        // 1.
        review->starts.emplace_back(&on->GetGameObject());
    }
    ui::AddButton(&w, "Submit", "SUBMIT", {0.5f, 0}, {0, 240}, {460, 120}, kOn)
        ->onClick.AddListener(review, &RequestStoreReview::SUBMIT);
    ui::AddButton(&w, "No thanks", "NO THANKS", {0.5f, 0}, {0, 100}, {460, 100}, kOff)
        ->onClick.AddListener(review, &RequestStoreReview::NOTHANKS);

    backdrop->GetGameObject().SetActive(false);
    review->android_panel = &backdrop->GetGameObject();
    return review;
}
