/*
 * Checks the values that tweens write for each kind of target: integers, text, rotations,
 * positions, colours and scales. Each test declares a World first, because objects and tweens are
 * then created without naming one. It starts its tweens, advances in frames of 1/8 s and compares
 * the values part way and at the end.
 */
#include <gtest/gtest.h>

#include "Gauge.h"
#include "support/Probe.h"

using namespace engine;
using test::Gauge;
using test::kStep;

namespace {

TEST(TweenValue, IntegersRoundHalfToEvenAndEndExactly) {
    struct Case {
        int from, to;
        Ease ease;
        float duration;
        int frames;  // of 1/8 s
        int expected;
    };
    // With the default easing the coins are at t = 0.5 after 4 frames, where the curve gives 0.75:
    // 200 + 400 · 0.75 = 500.
    const Case cases[] = {
        {0, 3, Ease::Linear, 1.5f, 2, 0},     // t = 1/6: raw 0.5 → 0
        {0, 3, Ease::Linear, 1.0f, 4, 2},     // raw 1.5 → 2
        {0, 5, Ease::Linear, 1.0f, 4, 2},     // raw 2.5 → 2, not 3
        {0, 3, Ease::Linear, 1.0f, 8, 3},     // the end
        {0, 7, Ease::InExpo, 1.0f, 8, 7},     // the end whatever the curve
        {200, 600, kDefaultEase, 1.0f, 4, 500},  // the win panel's coins, default easing
        {200, 600, kDefaultEase, 1.0f, 8, 600},
    };
    for (const Case& c : cases) {
        World world;
        Gauge& g = test::MakeGauge();
        g.count = c.from;
        Tween t = g.CountTo(c.to, c.duration);
        // Rows with the default curve leave the tween untouched, so they also check which easing a
        // tween gets when none is set.
        if (c.ease != kDefaultEase) t.SetEase(c.ease);
        test::Run(world, c.frames, kStep);
        EXPECT_EQ(g.count, c.expected) << c.from << "→" << c.to << " after " << c.frames << " frames";
    }
}

TEST(TweenValue, TextRevealShowsRoundedCountsAndKeepsTagsWhole) {
    struct Case {
        const char* start;
        const char* end;
        std::vector<std::pair<int, const char*>> samples;  // (frames of 1/8 s, text) over 1 s
    };
    // "old text" is no beginning of the new text, so the reveal starts from nothing: after one
    // frame 2 · 0.125 = 0.25 rounds to 0 and the old text is gone.
    const Case cases[] = {
        {"", "Hello", {{2, "H"}, {4, "He"}, {6, "Hell"}, {8, "Hello"}}},  // 1.25 → 1, 2.5 → 2, 3.75 → 4
        {"old text", "<b>Hi</b>", {{1, ""}, {4, "<b>H</b>"}, {8, "<b>Hi</b>"}}},
        {"He", "Hello", {{4, "Hell"}}},  // carries on from the two shown: 2 + 3·0.5 = 3.5 → 4
    };
    for (const Case& c : cases) {
        World world;
        Gauge& g = test::MakeGauge();
        g.text = c.start;
        g.TextTo(c.end, 1).SetEase(Ease::Linear);
        int frame = 0;
        for (auto [at, text] : c.samples) {
            // Samples count frames from the start of the tween, so only the difference is run and
            // they must be listed in ascending order.
            test::Run(world, at - frame, kStep);
            frame = at;
            EXPECT_EQ(g.text, text) << c.end << " at frame " << at;
        }
    }
}

TEST(TweenValue, RotationsTurnEachAxisTheShortWayFromTheReadBackStart) {
    struct Row {
        // The angles written, the angles the node reports for them, the target, the turn per axis
        // from the reported angles, and what the node reports at the end.
        Vec3 set, reads, target, delta, endReads;
    };
    // Each delta is the target minus the reading, wrapped to the short way: -34.5 - 326.3 = -360.8
    // becomes -0.8. In the last row a pitch of 95 reads back as (85, 180, 180), so the tween
    // passes through (92.5, 90, 90) although start and target are only 5° apart.
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, -120, 0}, {0, -120, 0}, {0, 240, 0}},
        {{0, -120, 0}, {0, 240, 0}, {0, 0, 0}, {0, 120, 0}, {0, 0, 0}},
        {{25, -33.7f, 0}, {25, 326.3f, 0}, {37, -34.5f, 0}, {12, -0.8f, 0}, {37, 325.5f, 0}},
        {{95, 0, 0}, {85, 180, 180}, {100, 0, 0}, {15, -180, -180}, {80, 180, 180}},
    };
    // The node has no parent, so local and world rotation are the same and both calls must give
    // the same result.
    for (bool local : {true, false}) {
        for (const Row& row : rows) {
            World world;
            Transform& node = GameObject::Create("pivot")->GetTransform();
            node.SetLocalEulerAngles(row.set);
            ASSERT_TRUE(Approximately(node.LocalEulerAngles(), row.reads, 1e-3f));
            Tween t = local ? Tweens::RotateLocal(node, row.target, 1) : Tweens::Rotate(node, row.target, 1);
            t.SetEase(Ease::Linear);
            test::Run(world, 4, kStep);
            // The blend is made on the angles, axis by axis, and not along the shortest arc
            // between the two orientations. In the second row the yaw is 240 + 60 = 300 here.
            const Quat midway = Quat::Euler(row.reads + row.delta * 0.5f);
            EXPECT_TRUE(Approximately(node.LocalRotation(), midway, 1e-2f))
                << "mid-way from " << row.set.x << "," << row.set.y << " local " << local;
            test::Run(world, 4, kStep);
            EXPECT_TRUE(Approximately(node.LocalRotation(), Quat::Euler(row.target), 1e-3f));
            const Vec3 reads = node.LocalEulerAngles();
            // Wrapping the difference lets a reading just under 360 match an expected 0.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(WrapDegrees180(reads[c] - row.endReads[c]), 0.0f, 1e-3f)
                    << "axis " << c << " of target " << row.target.x << "," << row.target.y;
        }
    }
}

TEST(TweenValue, WorldAndLocalShortcutsWorkInTheirOwnSpace) {
    World world;
    Transform& parent = GameObject::Create("parent")->GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Transform& a = GameObject::Create("a", &parent)->GetTransform();
    Transform& b = GameObject::Create("b", &parent)->GetTransform();
    Tweens::Move(a, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens::Rotate(a, {0, 30, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveLocal(b, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens::RotateLocal(b, {0, 30, 0}, 0.5f).SetEase(Ease::Linear);
    test::Run(world, 2, kStep);
    // Half way, each from where it started in its own space: a from world (10, 0, 0) and yaw 90,
    // b from local zero.
    EXPECT_TRUE(Approximately(a.Position(), {5.5f, 0, 0}, 1e-4f));
    // The world yaw goes from the parent's 90 to 30, so half way it is 60.
    EXPECT_TRUE(Approximately(a.Rotation(), Quat::Euler(0, 60, 0)));
    EXPECT_TRUE(Approximately(b.LocalPosition(), {0.5f, 0, 0}, 1e-4f));
    EXPECT_TRUE(Approximately(b.LocalRotation(), Quat::Euler(0, 15, 0)));
    test::Run(world, 2, kStep);
    EXPECT_TRUE(Approximately(a.Position(), {1, 0, 0}, 1e-4f));
    EXPECT_TRUE(Approximately(a.Rotation(), Quat::Euler(0, 30, 0)));
    EXPECT_TRUE(Approximately(b.LocalPosition(), {1, 0, 0}, 1e-4f));
    // The parent's yaw of 90 turns the local offset (1, 0, 0) into (0, 0, -1), which is added to
    // the parent's position; its yaw adds up likewise to 90 + 30 = 120.
    EXPECT_TRUE(Approximately(b.Position(), {10, 0, -1}, 1e-4f));
    EXPECT_TRUE(Approximately(b.Rotation(), Quat::Euler(0, 120, 0)));
}

TEST(TweenValue, RelativeBendsAddUpPastNinetyDegreesOfPitch) {
    // The grass bends a further 50° on each entry; read-back angles would swing it back at the third.
    World world;
    Transform& grass = GameObject::Create("grass")->GetTransform();
    grass.SetLocalEulerAngles({0, 30, 0});
    // Four frames make 0.5 s, longer than the 0.4 s bend, so each bend has ended before the next
    // one takes its start from the node.
    for (int entry = 1; entry <= 3; ++entry) {
        Tweens::RotateLocalBy(grass, {-50, 0, 0}, 0.4f);
        test::Run(world, 2, kStep);  // part way
        test::Run(world, 2, kStep);
    }
    // The bends multiply on the right, so they turn about the node's own axis, after its yaw of
    // 30: three of them make -150.
    EXPECT_TRUE(Approximately(grass.LocalRotation(), Quat::Euler(0, 30, 0) * Quat::Euler(-150, 0, 0)));

    // Mid-way through one more bend it stands half of it further.
    Tweens::RotateLocalBy(grass, {-50, 0, 0}, 1).SetEase(Ease::Linear);
    // Half of the fourth bend is -25, which brings the total to -175.
    test::Run(world, 4, kStep);
    EXPECT_TRUE(Approximately(grass.LocalRotation(), Quat::Euler(0, 30, 0) * Quat::Euler(-175, 0, 0), 1e-2f));
}

TEST(TweenValue, FlashPopFlickersAndLandsOnItsRotation) {
    World world;
    Transform& text = GameObject::Create("perfect")->GetTransform();
    // The tween lasts exactly three frames, so the updates fall at t = 1/3, 2/3 and 1, the ends of
    // the three default strokes.
    Tweens::RotateLocal(text, {0, 0, 30}, 0.375f).SetEase(Ease::Flash);
    world.Tick(kStep);  // the first of three flashes is at its peak
    EXPECT_TRUE(Approximately(text.LocalRotation(), Quat::Euler(0, 0, 30), 1e-2f));
    world.Tick(kStep);  // back at the start
    EXPECT_TRUE(Approximately(text.LocalRotation(), Quat::Identity(), 1e-2f));
    world.Tick(kStep);
    EXPECT_TRUE(Approximately(text.LocalRotation(), Quat::Euler(0, 0, 30)));
}

TEST(TweenValue, VectorsColoursAndScalesBlendEveryComponent) {
    World world;
    Gauge& g = test::MakeGauge("label");
    Transform& wing = g.GetTransform();
    // The gauge starts out white, so half way green is (1 + 0.6) / 2 = 0.8, blue 0.6 and alpha
    // 0.5, while red stays at 1.
    g.ColorTo({1, 0.6f, 0.2f, 0}, 1).SetEase(Ease::Linear);  // fades to transparent orange
    g.PointTo({2, -4, 8}, 1).SetEase(Ease::Linear);
    wing.SetLocalScale({0, 1, 1});
    // The single number is the target for all three axes; only x, which starts at 0, has any way
    // to go.
    Tweens::ScaleLocal(wing, 1.0f, 1).SetEase(Ease::Linear);
    test::Run(world, 4, kStep);
    EXPECT_NEAR(g.color.r, 1.0f, 1e-6f);
    EXPECT_NEAR(g.color.g, 0.8f, 1e-6f);
    EXPECT_NEAR(g.color.b, 0.6f, 1e-6f);
    EXPECT_NEAR(g.color.a, 0.5f, 1e-6f);
    EXPECT_TRUE(Approximately(g.point, {1, -2, 4}));
    EXPECT_TRUE(Approximately(wing.LocalScale(), {0.5f, 1, 1}));
    test::Run(world, 4, kStep);
    // The end values are compared without tolerance: the last update must leave no rounding error
    // from the blend.
    EXPECT_EQ(g.color, Color(1, 0.6f, 0.2f, 0));
    EXPECT_EQ(wing.LocalScale(), Vec3(1, 1, 1));
}

}  // namespace
