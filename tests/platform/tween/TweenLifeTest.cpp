#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Gauge.h"
#include "support/Probe.h"

using namespace engine;
using test::Gauge;
using test::kStep;

namespace {

TEST(TweenLife, LosePanelCountdownCompletedOrKilledMidway) {
    // The offer's bar empties over 5 s; taking the offer completes it, leaving kills it.
    for (bool complete : {true, false}) {
        World world;
        Gauge& bar = test::MakeGauge("timeBar");
        bar.fill = 1;
        int completions = 0;
        Tween countdown = bar.FillTo(0, 5).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        test::Run(world, 16, kStep);  // 2 s
        EXPECT_NEAR(bar.fill, 0.6f, 1e-6f);

        if (complete) countdown.Complete();
        else countdown.Kill();
        test::Run(world, 48, kStep);  // past the 5 s
        countdown.Complete();         // a finished tween cannot complete twice
        countdown.Kill(true);

        EXPECT_FLOAT_EQ(bar.fill, complete ? 0.0f : 0.6f) << complete;
        EXPECT_EQ(completions, complete ? 1 : 0) << complete;
        EXPECT_FALSE(countdown.IsActive());
    }
}

TEST(TweenLife, LastUpdateWritesTheEndThenUpdateThenCompletion) {
    World world;
    std::vector<std::string> log;
    float value = 0;
    Tween t = Tweens::To([&] { return value; },
                         [&](float v) {
                             value = v;
                             log.push_back("set " + std::to_string(v).substr(0, 4));
                         },
                         1.0f, 0.25f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { log.push_back("update"); })
                  .OnComplete([&] { log.push_back(t.IsActive() ? "complete while active" : "complete"); });
    test::Run(world, 3, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"set 0.50", "update", "set 1.00", "update", "complete while active"}));
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenLife, StartIsReadAtTheFirstUpdateAndNewerTweensWin) {
    World world;
    Gauge& g = test::MakeGauge();
    g.FillTo(10, 1).SetEase(Ease::Linear);
    g.fill = 4;  // changed after creation, before the first update: the tween starts here
    world.Tick(kStep);
    EXPECT_FLOAT_EQ(g.fill, 4.75f);

    // Created later, it updates after the first one and starts from what that one just wrote.
    g.FillTo(0, 1).SetEase(Ease::Linear);
    world.Tick(kStep);
    EXPECT_FLOAT_EQ(g.fill, 5.5f - 5.5f * 0.125f);
    world.Tick(kStep);
    EXPECT_FLOAT_EQ(g.fill, 5.5f - 5.5f * 0.25f) << "the newer tween keeps winning";
}

TEST(TweenLife, CompletionCallbackCanStartTheNextTween) {
    // The camera's zoom pulse: out to 62 in 0.5 s, then back to 60 in 1 s (default easing).
    World world;
    Gauge& fov = test::MakeGauge("camera");
    fov.fill = 60;
    bool widened = false;
    fov.FillTo(62, 0.5f).OnComplete([&] {
        widened = fov.fill == 62.0f;
        fov.FillTo(60, 1.0f);
    });
    test::Run(world, 4, kStep);
    EXPECT_TRUE(widened);
    EXPECT_EQ(fov.fill, 62.0f);
    test::Run(world, 4, kStep);
    EXPECT_FLOAT_EQ(fov.fill, 62.0f - 2.0f * 0.75f);
    test::Run(world, 4, kStep);
    EXPECT_EQ(fov.fill, 60.0f);
    EXPECT_FALSE(Tweens::IsTweening(fov));
}

TEST(TweenLife, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    struct Case {
        float timeScale;
        bool realTime;
        float expected;  // 0 → 10 over 2 s, linear, after 1 real second
        bool updated;
    };
    for (const Case& c : {Case{1.0f, false, 5.0f, true}, Case{0.2f, false, 1.0f, true},
                          Case{0.0f, false, 0.0f, false}, Case{0.0f, true, 5.0f, true},
                          Case{0.2f, true, 5.0f, true}}) {
        World world;
        world.GetTime().timeScale = c.timeScale;
        Gauge& g = test::MakeGauge();
        int updates = 0;
        g.FillTo(10, 2).SetEase(Ease::Linear).SetUpdate(c.realTime).OnUpdate([&] { ++updates; });
        test::Run(world, 8, kStep);
        EXPECT_NEAR(g.fill, c.expected, 1e-5f) << "scale " << c.timeScale << " real " << c.realTime;
        EXPECT_EQ(updates > 0, c.updated) << "scale " << c.timeScale << " real " << c.realTime;
    }
}

TEST(TweenLife, DelayWaitsBeforeReadingTheStart) {
    World world;
    Gauge& g = test::MakeGauge();
    Tween t = g.FillTo(1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    test::Run(world, 2, kStep);
    EXPECT_EQ(g.fill, 0.0f);
    g.fill = 0.2f;
    test::Run(world, 2, kStep);  // the delay ends: starts from 0.2
    EXPECT_FLOAT_EQ(g.fill, 0.2f);
    test::Run(world, 4, kStep);
    EXPECT_FLOAT_EQ(g.fill, 0.6f);
    t.SetDelay(5);  // too late: it has started
    test::Run(world, 4, kStep);
    EXPECT_EQ(g.fill, 1.0f);
}

TEST(TweenLife, LoopsRestartOrGoBackAndCompleteOnceAtTheVeryEnd) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<std::pair<int, float>> samples;  // (frames of 1/8 s since start, value)
        int completions;
    };
    const std::vector<Case> cases = {
        {2, LoopType::Restart, {{4, 0.5f}, {8, 0.0f}, {12, 0.5f}, {16, 1.0f}, {24, 1.0f}}, 1},
        {2, LoopType::Yoyo, {{4, 0.5f}, {10, 0.75f}, {16, 0.0f}}, 1},
        {3, LoopType::Yoyo, {{10, 0.75f}, {20, 0.5f}, {24, 1.0f}}, 1},
        {-1, LoopType::Yoyo, {{4, 0.5f}, {82, 0.25f}, {90, 0.75f}}, 0},
    };
    for (const Case& c : cases) {
        World world;
        Gauge& g = test::MakeGauge();
        int completions = 0;
        Tween t = g.FillTo(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        int frame = 0;
        for (auto [at, value] : c.samples) {
            test::Run(world, at - frame, kStep);
            frame = at;
            EXPECT_NEAR(g.fill, value, 1e-6f) << c.loops << " loops, frame " << at;
        }
        EXPECT_EQ(completions, c.completions) << c.loops << " loops";
        if (c.loops < 0) {
            t.Complete();  // an endless loop completes on its end value
            EXPECT_EQ(g.fill, 1.0f);
            EXPECT_EQ(completions, 1);
        }
    }
}

TEST(TweenLife, PausedTweenKeepsItsTime) {
    World world;
    Gauge& g = test::MakeGauge();
    Tween t = g.FillTo(1, 1).SetEase(Ease::Linear);
    test::Run(world, 2, kStep);
    t.Pause();
    test::Run(world, 4, kStep);
    EXPECT_FLOAT_EQ(g.fill, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    test::Run(world, 2, kStep);
    EXPECT_FLOAT_EQ(g.fill, 0.5f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST(TweenLife, CallbacksMayKillAndStartTweensInTheMiddleOfAPass) {
    World world;
    Gauge& a = test::MakeGauge("a");
    Gauge& b = test::MakeGauge("b");
    Gauge& c = test::MakeGauge("c");
    int selfKilledCompletions = 0;
    Tween self = c.FillTo(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++selfKilledCompletions; });
    self.OnUpdate([&] {
        if (c.fill >= 0.25f) self.Kill();  // stops itself: no completion
    });
    Tween next;
    a.FillTo(1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::KillAll();  // b comes later in this very pass and must not move again
        next = a.FillTo(0, 0.25f).SetEase(Ease::Linear);
    });
    b.FillTo(1, 1).SetEase(Ease::Linear);

    test::Run(world, 2, kStep);
    EXPECT_EQ(a.fill, 1.0f);
    EXPECT_FLOAT_EQ(b.fill, 0.125f);
    EXPECT_FLOAT_EQ(c.fill, 0.25f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(a.fill, 1.0f) << "the tween started by the callback waits for the next pass";

    test::Run(world, 1, kStep);
    EXPECT_FLOAT_EQ(a.fill, 0.5f);
    EXPECT_FLOAT_EQ(b.fill, 0.125f);
    test::Run(world, 4, kStep);
    EXPECT_EQ(a.fill, 0.0f);
    EXPECT_EQ(selfKilledCompletions, 0);
    EXPECT_FALSE(next.IsActive());
}

TEST(TweenLife, SettingsChangedMidwayTakeEffectAtTheNextUpdate) {
    // A running float tween is advanced on a quick path; each of these must take it off it.
    struct Case {
        const char* change;
        void (*apply)(Tween&, int& updates);
        float fillAfterTwoMore;  // linear, 1 s, two frames in
        int updatesAfterTwoMore;
    };
    const Case cases[] = {
        {"an update callback", [](Tween& t, int& updates) { t.OnUpdate([&updates] { ++updates; }); }, 0.5f, 2},
        {"a second loop", [](Tween& t, int&) { t.SetLoops(2); }, 0.5f, 0},
        {"a pause", [](Tween& t, int&) { t.Pause(); }, 0.25f, 0},
        {"a later delay (ignored once started)", [](Tween& t, int&) { t.SetDelay(5); }, 0.5f, 0},
    };
    for (const Case& c : cases) {
        World world;
        Gauge& g = test::MakeGauge();
        Tween t = g.FillTo(1, 1).SetEase(Ease::Linear);
        test::Run(world, 2, kStep);
        int updates = 0;
        c.apply(t, updates);
        test::Run(world, 2, kStep);
        EXPECT_FLOAT_EQ(g.fill, c.fillAfterTwoMore) << c.change;
        EXPECT_EQ(updates, c.updatesAfterTwoMore) << c.change;
    }
    // Past its first end, the looped one starts over instead of completing.
    World world;
    Gauge& g = test::MakeGauge();
    Tween t = g.FillTo(1, 1).SetEase(Ease::Linear);
    test::Run(world, 2, kStep);
    t.SetLoops(2);
    test::Run(world, 8, kStep);
    EXPECT_FLOAT_EQ(g.fill, 0.25f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST(TweenLife, GetterSetterPairsOfAnySizeWorkAndAreReleasedAtTheEnd) {
    // Small pairs live inside the tween, large ones elsewhere: both must read, write and let go
    // of what they hold once the tween is over.
    World world;
    auto small = std::make_shared<float>(0.0f);  // each side of the small pair holds it
    Tweens::To([small] { return *small; }, [small](float v) { *small = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Gauge& big = test::MakeGauge("big");
    std::array<float, 16> padding{};
    padding[15] = 2;  // the large pair scales by it, so it must be kept whole
    Tweens::To(
        big, [&big, small, padding] { return big.fill / padding[15]; },
        [&big, small, padding](float v) { big.fill = v * padding[15]; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear);
    EXPECT_EQ(small.use_count(), 5);
    test::Run(world, 2, kStep);
    EXPECT_FLOAT_EQ(*small, 0.5f);
    EXPECT_FLOAT_EQ(big.fill, 1.0f);
    test::Run(world, 3, kStep);
    EXPECT_EQ(*small, 1.0f);
    EXPECT_EQ(big.fill, 2.0f);
    EXPECT_EQ(small.use_count(), 1) << "ended tweens still hold their getters and setters";
}

}  // namespace
