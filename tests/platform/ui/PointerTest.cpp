/*
 * Sends presses, drags and releases at screen pixels through UiInput and checks which control
 * takes them, what its listeners then do and what value a slider ends on. Tests of overlap and
 * click rules build a TwoButtons scene, whose listeners append to a shared log, so the order of
 * clicks can be compared as well as the receiver. The button and slider tests use a plain scene
 * with one control. Scenes are built per test, or per table row, so no state set up in one reaches
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

/// Two overlapping buttons, "lower" then "upper" (drawn later, so on top), that log their
/// clicks. They overlap around (500, 500); only "lower" covers (350, 500).
struct TwoButtons : test::UiScene {
    std::vector<std::string> clicks;
    // Members are initialised in declaration order, so lower is created first and upper becomes
    // the later sibling, the one on top. Swapping these two lines would turn the overlap round.
    // With centre 400 and width 200, lower spans x 300 to 500; upper spans 450 to 650.
    Button* lower = MakeButton("lower", {400, 500}, {200, 100});
    Button* upper = MakeButton("upper", {550, 500}, {200, 100});

    TwoButtons() {
        for (Button* b : {lower, upper}) {
            // The name is copied into the listener, since this local is gone by the time a click
            // runs it. The listener also holds this, so a scene must stay where it was built.
            std::string name = b->Name();
            b->onClick.AddListener([this, name] { clicks.push_back(name); });
        }
    }
};

TEST(Pointer, APressGoesToTheTopmostControlThatCanTakeIt) {
    struct Case {
        const char* what;
        std::function<void(TwoButtons&)> setup;
        const char* clicked;  // at the overlap; "" for none
    };
    const Case cases[] = {
        {"later sibling is on top", [](TwoButtons&) {}, "upper"},
        {"inactive controls are skipped", [](TwoButtons& s) { s.upper->GetGameObject().SetActive(false); }, "lower"},
        {"a switched-off button whose image still shows blocks like a panel",
         [](TwoButtons& s) { s.upper->SetEnabled(false); }, ""},
        {"a button with its image off lets the press through",
         [](TwoButtons& s) { s.upper->GetGameObject().GetComponent<Image>()->SetEnabled(false); }, "lower"},
        {"its icon still on does not make it pressable",
         [](TwoButtons& s) {
             // The icon is as large as the button, so the click point lies on a visible image, yet
             // the press neither reaches upper nor stops there.
             auto* icon = CreateUiNode("icon", &s.upper->GetTransform(), {200, 100});
             icon->GetGameObject().AddComponent<Image>();
             s.upper->GetGameObject().GetComponent<Image>()->SetEnabled(false);
         },
         "lower"},
        {"a label on a button presses that button",
         [](TwoButtons& s) {
             // The label is 400 wide around x 400, so it reaches from 200 to 600 and covers the
             // click point. Upper is hidden because it would otherwise be above the label.
             auto* label = CreateUiNode("label", &s.lower->GetTransform(), {400, 100});
             label->GetGameObject().AddComponent<Text>("GO");
             s.upper->GetGameObject().SetActive(false);
         },
         "lower"},
        {"a greyed button swallows the press", [](TwoButtons& s) { s.upper->SetInteractable(false); }, ""},
        {"a panel drawn over the buttons blocks",
         [](TwoButtons& s) {
             // Centred at (540, 960) with size 1080 x 1920, the panel fills the screen, and being
             // created after both buttons it is drawn over them.
             test::UiScene::Node("panel", s.Root(), {540, 960}, {1080, 1920})->GetGameObject().AddComponent<Image>();
         },
         ""},
        {"a panel that is no raycast target does not",
         [](TwoButtons& s) {
             test::UiScene::Node("panel", s.Root(), {540, 960}, {1080, 1920})
                 ->GetGameObject()
                 .AddComponent<Image>()
                 ->SetRaycastTarget(false);
         },
         "upper"},
        {"a panel with its image off does not",
         [](TwoButtons& s) {
             test::UiScene::Node("panel", s.Root(), {540, 960}, {1080, 1920})
                 ->GetGameObject()
                 .AddComponent<Image>()
                 ->SetEnabled(false);
         },
         "upper"},
        {"a canvas sorted above covers one created later but sorted below",
         [](TwoButtons& s) {
             // The sorting order has to win over creation order here: the backdrop is newer, but 1
             // is below 5.
             s.canvas->SetSortingOrder(5);
             Canvas* back = Canvas::Create("Back");
             back->SetSortingOrder(1);
             test::UiScene::Node("backdrop", &back->GetTransform(), {540, 960}, {1080, 1920})
                 ->GetGameObject()
                 .AddComponent<Image>();
         },
         "upper"},
        {"a canvas sorted above blocks",
         [](TwoButtons&) {
             Canvas* front = Canvas::Create("Front");
             front->SetSortingOrder(1);
             test::UiScene::Node("popup", &front->GetTransform(), {540, 960}, {1080, 1920})
                 ->GetGameObject()
                 .AddComponent<Image>();
         },
         ""},
    };
    for (const Case& c : cases) {
        TwoButtons scene;
        c.setup(scene);
        // x 500 is exactly lower's right edge, so the rows expecting "lower" also rely on the edge
        // counting as inside.
        Selectable* reached = UiInput::Click({500, 500});
        std::vector<std::string> expected;
        if (*c.clicked) expected.push_back(c.clicked);
        EXPECT_EQ(scene.clicks, expected) << c.what;
        // A blocked press must return null as well as log nothing, even when what blocked it is a
        // greyed or switched-off button.
        EXPECT_EQ(reached ? reached->Name() : "", c.clicked) << c.what;
    }
}

TEST(Pointer, PressesFollowTheNodesOnScreen) {
    TwoButtons scene;
    UiInput::Click({350, 500});
    // Just inside upper's corner, which is at (650, 550).
    UiInput::Click({640, 545});
    UiInput::Click({660, 500});  // right of both
    EXPECT_EQ(scene.clicks, (std::vector<std::string>{"lower", "upper"}));

    // A scaled node takes presses over its scaled rectangle; a half-size screen halves it all.
    scene.upper->GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
    // At scale 1.3 upper's half width grows from 100 to 130, so it now reaches x 680.
    UiInput::Click({675, 500});
    Screen::SetSize(540, 960);
    // On the half-size screen this is the old (350, 500). Upper's scaled left edge is at 210, so
    // only lower is hit.
    UiInput::Click({175, 250});
    EXPECT_EQ(scene.clicks, (std::vector<std::string>{"lower", "upper", "upper", "lower"}));
}

TEST(Pointer, AClickNeedsPressAndReleaseOnTheSameControl) {
    TwoButtons scene;
    EXPECT_EQ(UiInput::Press({350, 500}), scene.lower);
    EXPECT_TRUE(scene.lower->IsPressed());
    EXPECT_EQ(scene.lower->CurrentTint(), Selectable::kPressedTint);
    EXPECT_TRUE(scene.clicks.empty()) << "listeners run at the release";
    // The release lands on upper, which gets no click either, because the press did not begin
    // there.
    EXPECT_EQ(UiInput::Release({640, 500}), nullptr);
    EXPECT_FALSE(scene.lower->IsPressed());
    EXPECT_TRUE(scene.clicks.empty());

    // Switched off between press and release: no click.
    UiInput::Press({350, 500});
    scene.lower->GetGameObject().GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(UiInput::Release({350, 500}), nullptr);
    EXPECT_TRUE(scene.clicks.empty());
}

TEST(Pointer, PressButtonGoesThroughTheScreen) {
    TwoButtons scene;
    scene.upper->GetRectTransform()->SetAnchoredPosition({420, 500});
    EXPECT_TRUE(UiInput::PressButton(*scene.upper));
    // lower's centre (400, 500) is now under upper: pressing it there reaches upper instead.
    EXPECT_FALSE(UiInput::PressButton(*scene.lower));
    scene.upper->SetInteractable(false);
    EXPECT_FALSE(UiInput::PressButton(*scene.upper));
    scene.upper->GetGameObject().SetActive(false);
    EXPECT_TRUE(UiInput::PressButton(*scene.lower));
    EXPECT_EQ(scene.clicks, (std::vector<std::string>{"upper", "upper", "lower"}));
}

class Counter : public Behaviour {
public:
    // The two methods add different amounts, so the total tells which of them ran.
    int count = 0;
    void Add() { ++count; }
    void AddTwice() { count += 2; }
};

TEST(Button, ListenersRunInOrderAndCanBeRemoved) {
    test::UiScene ui;
    Button* button = ui.MakeButton("b", {540, 960});
    std::vector<int> order;
    ListenerId first = button->onClick.AddListener([&] { order.push_back(1); });
    button->onClick.AddListener([&] { order.push_back(2); });
    Counter* counter = GameObject::Create("counter")->AddComponent<Counter>();
    button->onClick.AddListener(counter, &Counter::Add);
    button->onClick.AddListener(counter, &Counter::AddTwice);
    UiInput::PressButton(*button);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(counter->count, 3);

    EXPECT_TRUE(button->onClick.RemoveListener(first));
    EXPECT_FALSE(button->onClick.RemoveListener(first));
    // A bound listener is matched by object and method together: removing Add leaves AddTwice, so
    // the next click adds 2 and takes the count from 3 to 5.
    EXPECT_TRUE(button->onClick.RemoveListener(counter, &Counter::Add));
    EXPECT_FALSE(button->onClick.RemoveListener(counter, &Counter::Add));
    UiInput::PressButton(*button);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(counter->count, 5);

    // A listener on a destroyed component is skipped, not called through a dangling pointer.
    ui.world.Destroy(&counter->GetGameObject());
    ui.world.Tick(0);
    UiInput::PressButton(*button);
    // Only the order is checked now, as counter points to a destroyed component.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 2}));
}

TEST(Button, AListenerAddedDuringAClickWaitsForTheNext) {
    test::UiScene ui;
    Button* button = ui.MakeButton("b", {540, 960});
    int late = 0;
    ListenerId self = 0;
    // self is captured by reference because the id is known only once AddListener has returned; a
    // copy would still hold 0.
    self = button->onClick.AddListener([&] {
        button->onClick.AddListener([&] { ++late; });
        button->onClick.RemoveListener(self);
    });
    UiInput::PressButton(*button);
    EXPECT_EQ(late, 0);
    UiInput::PressButton(*button);
    EXPECT_EQ(late, 1);
}

TEST(Slider, FollowsThePointerAlongItsLength) {
    test::UiScene ui;
    RectTransform* rect = test::UiScene::Node("slider", ui.Root(), {540, 500}, {800, 40});
    rect->GetGameObject().AddComponent<Image>();
    auto* slider = rect->GetGameObject().AddComponent<Slider>();
    slider->SetMaxValue(300);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The slider is 800 wide around x 540, so it starts at 140, and 600 / 800 of the maximum 300
    // is 225.
    UiInput::Press({140 + 600, 500});  // 3/4 along
    EXPECT_FLOAT_EQ(slider->Value(), 225);
    UiInput::Drag({2000, 510});  // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 300);
    UiInput::Release({2000, 510});
    // The release at the point of the last drag changes no value, so listeners hear two changes,
    // not three.
    EXPECT_EQ(seen, (std::vector<float>{225, 300}));

    slider->SetInteractable(false);
    // The left end would set the value to 0 if the slider still took presses.
    UiInput::Press({140, 500});
    EXPECT_FLOAT_EQ(slider->Value(), 300);
    UiInput::Release({140, 500});
}

}  // namespace
