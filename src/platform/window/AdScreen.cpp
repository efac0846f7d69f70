/*
 * Builds a full-screen ad interface in a world, counts down its watch time and reports how it
 * ended. Present creates the nodes and attaches a clock component whose frame tick calls Refresh;
 * the close button leads to Close, which settles the outcome, takes the nodes down and then runs
 * the callback. Whether an ad is showing is decided by the root reference alone, so it is set last
 * in Present and cleared in TakeDown.
 */
#include "platform/window/AdScreen.h"

#include <cmath>

#include "platform/runtime/World.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/ScreenNodes.h"

namespace engine {

/// Ticks its screen once a frame while the screen shows.
class AdScreenClock final : public Behaviour {
public:
    // Not owned; null makes the tick do nothing, since the component can outlast its screen until
    // the world destroys it.
    AdScreen* screen = nullptr;

protected:
    void OnFrame() override {
        if (screen) screen->Refresh();
    }
};

namespace {

// The ad's own look: not the game's colours, so it reads as something else on screen.
constexpr Color kBackdrop{0.07f, 0.08f, 0.12f, 1};
constexpr Color kCard{0.93f, 0.55f, 0.13f, 1};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kCloseWaiting{0.35f, 0.36f, 0.42f, 1};
constexpr Color kCloseReady{0.18f, 0.7f, 0.32f, 1};

using screen::Node;
using screen::Place;
Text* Label(RectTransform& rect, std::string text, int size) { return screen::Label(rect, std::move(text), size, kInk); }

}  // namespace

AdScreen::AdScreen(World& w) : world(w) {}

AdScreen::~AdScreen() { TakeDown(); }

void AdScreen::Present(const AdInfo& ad, double watchSeconds, std::function<void(AdOutcome)> onClosed) {
    if (IsShowing()) {
        // Moved out first so the earlier ad's callback runs only after its interface is down.
        auto earlier = std::move(closed);
        TakeDown();
        if (earlier) earlier(AdOutcome::ClosedEarly);
    }
    closed = std::move(onClosed);
    // An absolute end time, so nothing accumulates per frame; a negative watch time counts as
    // already run out.
    endsAt = world.GetTime().realTime + std::max(0.0, watchSeconds);

    GameObject* top = screen::Top(world, "AdScreen", kSortingOrder);
    // The backdrop takes every press that misses the close button.
    RectTransform* backdrop = screen::Backdrop(world, top->GetTransform(), kBackdrop);

    RectTransform* card = screen::Card(world, "Card", backdrop->GetTransform(), {0.5f, 0.5f}, {0, 80}, {860, 860}, kCard);
    RectTransform* title = Node(world, "Title", card->GetTransform());
    Place(*title, {0.5f, 1}, {0, -90}, {800, 140});
    Label(*title, "ADVERTISEMENT", 72);
    RectTransform* network = Node(world, "Network", card->GetTransform());
    Place(*network, {0.5f, 0.5f}, {0, 0}, {800, 300});
    Label(*network, ad.networkName.empty() ? "Rewarded ad" : ad.networkName, 96);

    RectTransform* count = Node(world, "Countdown", backdrop->GetTransform());
    Place(*count, {0.5f, 0}, {0, 360}, {900, 160});
    countdown = Label(*count, "", 80);

    // Wide enough for "CLOSE" with room on both sides once the reward is earned.
    close = screen::AddButton(world, "Close", backdrop->GetTransform(), {1, 1}, {-40, -40}, {320, 140}, kCloseWaiting,
                              "X", 60, kInk);
    close->onClick.AddListener([this] { Close(); });
    // Relies on AddButton having made a child named "Label" with both a RectTransform and a Text,
    // as neither look-up is checked.
    Transform* closeText = close->GetTransform().Find("Label");
    screen::Stretch(*closeText->GetGameObject().GetComponent<RectTransform>(), 30);  // padding inside the button's edges
    closeLabel = closeText->GetGameObject().GetComponent<Text>();

    clock = top->AddComponent<AdScreenClock>();
    clock->screen = this;
    root = top;
    // Must follow the root assignment: SecondsLeft returns 0 while nothing shows, so an earlier
    // call would read "Reward earned". It also fills the empty countdown before the first tick.
    Refresh();
}

void AdScreen::Withdraw() {
    // Dropping the callback first means a withdrawn ad reports no outcome.
    closed = nullptr;
    TakeDown();
}

bool AdScreen::IsShowing() const { return root.Get() != nullptr; }

double AdScreen::SecondsLeft() const {
    if (!IsShowing()) return 0.0;
    return std::max(0.0, endsAt - world.GetTime().realTime);
}

std::string AdScreen::CountdownText() const {
    const double left = SecondsLeft();
    if (left <= 0.0) return "Reward earned";
    // Rounds up, so 2.1 seconds left reads 3 and 0.4 reads 1; it never shows 0.
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
}

Button* AdScreen::CloseButton() const { return IsShowing() ? close.Get() : nullptr; }

void AdScreen::Refresh() {
    if (Text* t = countdown.Get()) t->SetText(CountdownText());
    const bool earned = SecondsLeft() <= 0.0;
    if (Button* b = close.Get())
        if (auto* image = b->GetComponent<Image>()) image->SetColor(earned ? kCloseReady : kCloseWaiting);
    if (Text* t = closeLabel.Get()) t->SetText(earned ? "CLOSE" : "X");
}

void AdScreen::Close() {
    if (!IsShowing()) return;
    // Has to be read before TakeDown, after which SecondsLeft is 0 and every close would count as
    // watched.
    const AdOutcome outcome = SecondsLeft() <= 0.0 ? AdOutcome::Watched : AdOutcome::ClosedEarly;
    auto done = std::move(closed);
    closed = nullptr;
    // Down before the callback runs, so a callback that presents another ad finds no screen
    // showing and its new one is not torn down here.
    TakeDown();
    if (done) done(outcome);
}

// Leaves the callback alone, so each caller decides its fate. Calling it with nothing showing is
// harmless, as every reference is checked or just cleared.
void AdScreen::TakeDown() {
    if (AdScreenClock* c = clock.Get()) c->screen = nullptr;
    if (GameObject* o = root.Get()) {
        // Off at once (nothing draws or takes a press in the rest of this frame), gone at its end.
        o->SetActive(false);
        world.Destroy(o);
    }
    root = nullptr;
    countdown = nullptr;
    close = nullptr;
    closeLabel = nullptr;
    clock = nullptr;
}

}  // namespace engine
