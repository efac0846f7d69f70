#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/RenderState.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

/// A track with a fill, and a mark hung at the fill's right edge. With a slider it shows the
/// slider's value; without one (the twin) its fill is anchored by hand, as a slider placing at
/// once would, so the two must end in the very same places.
struct Bar {
    RectTransform* track = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* mark = nullptr;
    Slider* slider = nullptr;

    Bar(Transform* parent, const std::string& name, float y, bool withSlider) {
        track = test::UiScene::Node(name, parent, {540, y}, {400, 40});
        fill = CreateUiNode("Fill", &track->GetTransform(), {0, 0});
        fill->SetAnchors({0, 0}, {1, 1});
        mark = CreateUiNode("Mark", &fill->GetTransform(), {8, 60});
        mark->SetAnchors({1, 0.5f}, {1, 0.5f});
        if (!withSlider) return;
        slider = track->GetGameObject().AddComponent<Slider>();
        slider->SetMaxValue(200);
        slider->SetFillRect(fill);
    }
    void AnchorByHand(float normalized) { fill->SetAnchors({0, 0}, {normalized, 1}); }
};

/// The fill and the mark of `bar` stand exactly where those of `twin` stand, read through their
/// Transforms (as a painter reads them), which place nothing themselves. The twin is anchored
/// before the slider's change: a call on any rectangle places the queue.
void ExpectSamePlaces(const Bar& bar, const Bar& twin, const char* what) {
    auto local = [](const RectTransform* r) { return r->GetTransform().LocalPosition(); };
    EXPECT_EQ(local(bar.fill), local(twin.fill)) << what;
    EXPECT_EQ(local(bar.mark), local(twin.mark)) << what;
}

TEST(DeferredPlacement, AValueChangeIsPlacedBeforeAnythingReadsOrDrawsTheInterface) {
    struct Reader {
        const char* what;
        std::function<void(test::UiScene&, Bar& bar, Bar& other)> read;
    };
    const Reader readers[] = {
        {"the draw order a painter asks for",
         [](test::UiScene& ui, Bar&, Bar&) {
             std::vector<Graphic*> order;
             UiSystem::Of(ui.world).CollectDrawOrder(order);
         }},
        {"a layout pass", [](test::UiScene& ui, Bar&, Bar&) { UiSystem::Of(ui.world).UpdateLayout(); }},
        {"a read of another rectangle", [](test::UiScene&, Bar&, Bar& other) { (void)other.track->ScreenRect(); }},
        {"a setter on another rectangle",
         [](test::UiScene&, Bar&, Bar& other) { other.track->SetAnchoredPosition({10, 10}); }},
        {"a read of a node under the fill", [](test::UiScene&, Bar& bar, Bar&) { (void)bar.mark->Size(); }},
        {"the screen resized",
         [](test::UiScene& ui, Bar&, Bar&) {
             RenderState& screen = RenderState::Of(ui.world);
             const bool small = screen.ScreenWidth() == 720;
             screen.SetScreenSize(small ? 1080 : 720, small ? 1920 : 1280);
         }},
        {"a scene dump with no layout pass",
         [](test::UiScene& ui, Bar&, Bar&) {
             if (UiSystem* system = ui.world.FindSystem<UiSystem>()) ui.world.RemoveSystem(system);
             (void)DumpScene(ui.world);
         }},
    };
    for (const Reader& reader : readers) {
        test::UiScene ui;
        RenderState::Of(ui.world).SetScreenSize(720, 1280);
        Bar bar(ui.Root(), "Bar", 300, true);
        Bar twin(ui.Root(), "Twin", 600, false);
        Bar other(ui.Root(), "Other", 900, false);
        for (float value : {50.0f, 170.0f}) {
            twin.AnchorByHand(value / 200.0f);
            bar.slider->SetValue(value);
            reader.read(ui, bar, other);
            ExpectSamePlaces(bar, twin, reader.what);
        }
    }
}

TEST(DeferredPlacement, NothingIsPlacedWhileNothingReadsAndOnlyTheLastValueThen) {
    test::UiScene ui;
    Bar bar(ui.Root(), "Bar", 300, true);
    Bar twin(ui.Root(), "Twin", 300, false);
    const uint64_t before = Transform::LatestStamp();
    for (int i = 1; i <= 100; ++i) bar.slider->SetValue(static_cast<float>(i));
    EXPECT_EQ(Transform::LatestStamp(), before) << "a value change moved a Transform before anything read one";
    EXPECT_FLOAT_EQ(bar.slider->Value(), 100.0f);

    twin.AnchorByHand(0.5f);
    EXPECT_EQ(bar.fill->AnchorMax(), (Vec2{0.5f, 1}));
    ExpectSamePlaces(bar, twin, "after a read");
}

TEST(DeferredPlacement, ListenersOfTheValueSeeTheFillPlaced) {
    test::UiScene ui;
    Bar bar(ui.Root(), "Bar", 300, true);
    Bar twin(ui.Root(), "Twin", 300, false);
    int heard = 0;
    bar.slider->onValueChanged.AddListener([&](float) {
        ExpectSamePlaces(bar, twin, "inside the listener");
        ++heard;
    });
    for (float value : {30.0f, 120.0f}) {
        twin.AnchorByHand(value / 200.0f);
        bar.slider->SetValue(value);
    }
    EXPECT_EQ(heard, 2);
}

TEST(DeferredPlacement, AFillLeftByItsSliderShowsTheLastValueItWasGiven) {
    test::UiScene ui;
    Bar bar(ui.Root(), "Bar", 300, true);
    Bar twin(ui.Root(), "Twin", 300, false);
    RectTransform* other = CreateUiNode("OtherFill", &bar.track->GetTransform(), {0, 0});

    // Replaced as the fill: the old one keeps the last value, the new one shows the next.
    twin.AnchorByHand(0.2f);
    bar.slider->SetValue(40);
    bar.slider->SetFillRect(other);
    ExpectSamePlaces(bar, twin, "the old fill after a new one is set");
    bar.slider->SetValue(160);
    EXPECT_EQ(other->AnchorMax(), (Vec2{0.8f, 1}));

    // The slider destroyed with a value not yet placed (no layout pass in the frame, as headless):
    // its fill still shows that value.
    bar.slider->SetFillRect(bar.fill);
    ui.world.RemoveSystem(&UiSystem::Of(ui.world));
    twin.AnchorByHand(0.5f);
    bar.slider->SetValue(100);
    Destroy(bar.slider);
    ui.world.Tick(1.0 / 60.0);
    ExpectSamePlaces(bar, twin, "the fill after its slider is gone");
}

TEST(DeferredPlacement, ASliderDestroyedWithItsFillLeavesNothingBehindInTheQueue) {
    test::UiScene ui;
    Bar bar(ui.Root(), "Bar", 300, true);
    Bar survivor(ui.Root(), "Survivor", 600, true);
    ui.world.RemoveSystem(&UiSystem::Of(ui.world));  // no layout pass places them in the frame
    bar.slider->SetValue(40);
    survivor.slider->SetValue(150);
    Destroy(&bar.track->GetGameObject());
    ui.world.Tick(1.0 / 60.0);
    // The queue is placed on this read: the destroyed slider is no longer in it, the other is.
    EXPECT_EQ(survivor.fill->AnchorMax(), (Vec2{0.75f, 1}));
}

}  // namespace
