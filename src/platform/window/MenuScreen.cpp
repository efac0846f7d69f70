/*
 * Builds a titled column of buttons on a canvas of its own and tears it down again. Show starts
 * with Hide, so at most one menu stands at a time, and root and buttons refer to the objects of
 * the current one. A click runs Hide and then the choice's action, and the destructor hides too,
 * because the listeners hold a pointer to this object.
 */
#include "platform/window/MenuScreen.h"

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/ScreenNodes.h"

namespace engine {

namespace {

constexpr Color kBackdrop{0, 0, 0, 0.6f};
constexpr Color kButton{0.18f, 0.55f, 0.9f, 1};
constexpr Color kInk{1, 1, 1, 1};
constexpr float kButtonWidth = 640;
constexpr float kButtonHeight = 150;
constexpr float kButtonGap = 50;

void Place(RectTransform& rect, Vec2 offset, Vec2 size) { screen::Place(rect, {0.5f, 0.5f}, offset, size); }
Text* Label(RectTransform& rect, std::string text, int size) { return screen::Label(rect, std::move(text), size, kInk); }
using screen::Node;

}  // namespace

MenuScreen::MenuScreen(World& w) : world(w) {}

MenuScreen::~MenuScreen() { Hide(); }

void MenuScreen::Show(std::string heading, std::vector<Choice> choices) {
    // Must come before the title is set, since Hide clears it.
    Hide();
    title = std::move(heading);
    GameObject* top = screen::Top(world, "MenuScreen", kSortingOrder);
    // The game below takes no press while the menu shows.
    RectTransform* backdrop = screen::Backdrop(world, top->GetTransform(), kBackdrop);

    // No gap follows the last button. Three choices give 3 · 200 − 50 = 550, so the title sits at
    // 275 + 160 = 435 and the buttons at 200, 0 and −200.
    const float columnHeight = static_cast<float>(choices.size()) * (kButtonHeight + kButtonGap) - kButtonGap;
    RectTransform* titleNode = Node(world, "Title", backdrop->GetTransform());
    Place(*titleNode, {0, columnHeight / 2 + 160}, {900, 160});
    Label(*titleNode, title, 96);

    float y = columnHeight / 2 - kButtonHeight / 2;
    for (Choice& choice : choices) {
        Button* button = screen::AddButton(world, choice.label.c_str(), backdrop->GetTransform(), {0.5f, 0.5f}, {0, y},
                                           {kButtonWidth, kButtonHeight}, kButton, choice.label, 64, kInk);
        button->onClick.AddListener([this, action = std::move(choice.action)] {
            // Hiding first lets the action show another menu without this click taking that one
            // down.
            Hide();
            if (action) action();
        });
        buttons.emplace_back(button);
        y -= kButtonHeight + kButtonGap;
    }
    root = top;
    // The game may not tick while the menu shows (a pause): lay it out now.
    UiSystem::Of(world).UpdateLayout();
}

void MenuScreen::Hide() {
    if (GameObject* o = root.Get()) {
        // Off at once (nothing draws or takes a press any more), gone at the end of a frame.
        o->SetActive(false);
        world.Destroy(o);
    }
    // Dropped now, so IsShowing turns false without waiting for the object's end.
    root = nullptr;
    buttons.clear();
    title.clear();
}

bool MenuScreen::IsShowing() const { return root.Get() != nullptr; }

std::vector<Button*> MenuScreen::Buttons() const {
    std::vector<Button*> out;
    for (const Ref<Button>& b : buttons)
        if (Button* button = b.Get()) out.push_back(button);
    return out;
}

}  // namespace engine
