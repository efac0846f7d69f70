#include <gtest/gtest.h>

#include "Gauge.h"
#include "platform/tween/TweenSystem.h"
#include "support/Probe.h"

using namespace engine;
using test::Gauge;
using test::kStep;

namespace {

TEST(TweenTarget, KillReachesOnlyTheTweensBoundToThatObject) {
    World world;
    GameObject* racer = GameObject::Create("racer");
    Gauge& gauge = *racer->AddComponent<Gauge>();
    Transform& other = GameObject::Create("other")->GetTransform();
    Transform& node = racer->GetTransform();
    Tweens::Move(node, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::ScaleLocal(node, 2.0f, 1).SetEase(Ease::Linear);
    int gaugeCompletions = 0;
    gauge.FillTo(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++gaugeCompletions; });
    Tweens::Move(other, {0, 0, 8}, 1).SetEase(Ease::Linear);
    test::Run(world, 4, kStep);

    EXPECT_EQ(Tweens::Kill(node), 2);
    EXPECT_FALSE(Tweens::IsTweening(node));
    EXPECT_TRUE(Tweens::IsTweening(gauge)) << "a component's tweens are its own";
    test::Run(world, 2, kStep);
    EXPECT_TRUE(Approximately(node.Position(), {5, 0, 0}));
    EXPECT_TRUE(Approximately(node.LocalScale(), {1.5f, 1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(gauge.fill, 0.75f);
    EXPECT_TRUE(Approximately(other.Position(), {0, 0, 6}));

    // Killing with complete jumps to the end and runs the completion once.
    EXPECT_EQ(Tweens::Kill(gauge, true), 1);
    EXPECT_EQ(gauge.fill, 1.0f);
    EXPECT_EQ(gaugeCompletions, 1);
    EXPECT_EQ(Tweens::Kill(gauge, true), 0);

    EXPECT_EQ(Tweens::KillAll(), 1);
    test::Run(world, 8, kStep);
    EXPECT_TRUE(Approximately(other.Position(), {0, 0, 6}));
    EXPECT_EQ(gaugeCompletions, 1);
}

TEST(TweenTarget, DestroyedTargetEndsItsTweensSilently) {
    // The setters write into the component and the node; once they are freed, touching them
    // would be a use after free, which the sanitiser build reports.
    World world;
    GameObject* panel = GameObject::Create("panel");
    Gauge& gauge = *panel->AddComponent<Gauge>();
    int updates = 0, completions = 0;
    Tween fill = gauge.FillTo(1, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Tween move = Tweens::MoveLocal(panel->GetTransform(), {1, 2, 3}, 1).OnComplete([&] { ++completions; });
    test::Run(world, 2, kStep);
    const int updatesBefore = updates;
    EXPECT_EQ(updatesBefore, 2);

    Destroy(panel);
    world.Tick(kStep);  // the panel lives to the end of this frame: one more update
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(move.IsActive());
    fill.Complete();  // before the next pass has noticed: still nothing is touched
    move.Kill(true);
    test::Run(world, 10, kStep);
    EXPECT_EQ(updates, updatesBefore + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenSystem::Of(world).ActiveCount(), 0u);
}

TEST(TweenTarget, HandlesOutliveTheirWorldAndNeverReachANewerTween) {
    Tween old;
    {
        World world;
        Gauge& g = test::MakeGauge();
        old = g.FillTo(1, 1);
        world.Tick(kStep);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.Complete();
    old.SetEase(Ease::Linear);

    World world;
    Gauge& g = test::MakeGauge();
    Tween fresh = g.FillTo(1, 1).SetEase(Ease::Linear);  // may reuse the old tween's slot
    old.Kill();
    old.Pause();
    world.Tick(kStep);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(g.fill, 0.125f);
    EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
