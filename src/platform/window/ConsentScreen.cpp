#include "platform/window/ConsentScreen.h"

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/ScreenNodes.h"

namespace engine {

namespace {

// The package's own look, light on a dimmed game, so it reads as the package's and not a panel of
// the game.
constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kCard{0.96f, 0.96f, 0.98f, 1};
constexpr Color kHeading{0.1f, 0.16f, 0.32f, 1};
constexpr Color kBody{0.2f, 0.22f, 0.28f, 1};
constexpr Color kGrant{0.13f, 0.42f, 0.85f, 1};
constexpr Color kRefuse{0.82f, 0.84f, 0.88f, 1};
constexpr Color kInk{1, 1, 1, 1};

constexpr Vec2 kCardSize{920, 1180};
constexpr Vec2 kChoiceSize{720, 150};

const char* const kDialogBody =
    "We and our partners use data from this device to see how the game is played and to show ads that "
    "suit you.\n\nDECLINE: ads not chosen for you.\n\nChange it at any time in the settings.";

}  // namespace

ConsentScreen::ConsentScreen(World& w) : world(w) {}

ConsentScreen::~ConsentScreen() { TakeDown(); }

void ConsentScreen::PresentDialog(std::function<void(bool granted)> onAnswer) {
    Show("dialog", {"YOUR PRIVACY", kDialogBody, "ACCEPT", "DECLINE"}, std::move(onAnswer));
}

void ConsentScreen::PresentPrivacyOptions(bool granted, std::function<void(bool granted)> onAnswer) {
    std::string body = "Data for measuring the game and for ads chosen for you:\n\n";
    body += granted ? "ALLOWED" : "NOT ALLOWED";
    body += "\n\nYour choice is kept until you change it here.";
    Show("privacy options", {"PRIVACY OPTIONS", std::move(body), "ALLOW", "DO NOT ALLOW"}, std::move(onAnswer));
}

void ConsentScreen::Show(std::string what, const Texts& texts, std::function<void(bool)> onAnswer) {
    // A second screen replaces the first, which is left unanswered (the package asks once at a time).
    TakeDown();
    answered = std::move(onAnswer);
    showing = std::move(what);

    GameObject* top = screen::Top(world, "ConsentScreen", kSortingOrder);
    RectTransform* backdrop = screen::Backdrop(world, top->GetTransform(), kDim);
    RectTransform* card = screen::Card(world, "Card", backdrop->GetTransform(), {0.5f, 0.5f}, {0, 0}, kCardSize, kCard);
    Transform& c = card->GetTransform();

    RectTransform* title = screen::Node(world, "Title", c);
    screen::Place(*title, {0.5f, 1}, {0, -70}, {820, 130});
    screen::Label(*title, texts.title, 76, kHeading);

    RectTransform* body = screen::Node(world, "Body", c);
    screen::Place(*body, {0.5f, 1}, {0, -230}, {800, 500});
    Text* bodyText = screen::Label(*body, texts.body, 44, kBody);
    bodyText->SetAlignment(TextAnchor::UpperCenter);

    Button* yes = screen::AddButton(world, "Grant", c, {0.5f, 0}, {0, 250}, kChoiceSize, kGrant, texts.grant, 60, kInk);
    yes->onClick.AddListener([this] { Answer(true); });
    Button* no =
        screen::AddButton(world, "Refuse", c, {0.5f, 0}, {0, 70}, kChoiceSize, kRefuse, texts.refuse, 52, kHeading);
    no->onClick.AddListener([this] { Answer(false); });

    grant = yes;
    refuse = no;
    root = top;
    // Laid out at once: a press in the frame it appears finds its choices where they are drawn.
    UiSystem::Of(world).UpdateLayout();
}

void ConsentScreen::Withdraw() {
    answered = nullptr;
    TakeDown();
}

bool ConsentScreen::IsShowing() const { return root.Get() != nullptr; }

Button* ConsentScreen::GrantButton() const { return IsShowing() ? grant.Get() : nullptr; }
Button* ConsentScreen::RefuseButton() const { return IsShowing() ? refuse.Get() : nullptr; }

void ConsentScreen::Answer(bool granted) {
    if (!IsShowing()) return;
    auto done = std::move(answered);
    answered = nullptr;
    TakeDown();
    if (done) done(granted);
}

void ConsentScreen::TakeDown() {
    if (GameObject* o = root.Get()) {
        // Off at once (nothing draws or takes a press in the rest of this frame), gone at its end.
        o->SetActive(false);
        world.Destroy(o);
    }
    root = nullptr;
    grant = nullptr;
    refuse = nullptr;
    showing.clear();
}

}  // namespace engine
