/*
 * Checks the lookup of the floor under a point and the racer shadow that relies on it. One sample
 * track serves both: the first test queries it directly, the others place a racer over it and see
 * where the shadow lies, how dark it is and whether it shows. The shadow is updated when the world
 * is about to be drawn, so a test must announce a draw after each change before it reads the
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "content/Content.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/RacerShadow.h"
#include "scenes/SceneAssets.h"
#include "scenes/TrackSurface.h"

namespace {

using engine::Vec3;

/// A road from z 0 to 50, a sky gap to 80, water (its surface at 0) to 120, and a ramp rising to
/// 1 over z 110..116 on top of a road from 116 on.
TrackSurface SampleTrack() {
    // Each piece gives its x range, its z range, and its height at the near and the far end.
    // Pieces may overlap: the ramp lies over the water's surface.
    TrackSurface s;
    s.Add({-4.5f, 4.5f, 0, 50, 0, 0});
    s.Add({-4.5f, 4.5f, 80, 120, 0, 0});
    s.Add({-4.5f, 4.5f, 110, 116, 0, 1});
    s.Add({-4.5f, 4.5f, 116, 200, 0, 0});
    return s;
}

TEST(TrackSurface, FindsTheHighestTopUnderAPointAndNoneOverAGapOrBesideTheTrack) {
    const TrackSurface s = SampleTrack();
    struct Case {
        const char* where;
        Vec3 point;
        std::optional<float> top;
    };
    // The ramp is 0.5 high at z 113, as (113 - 110) / 6 gives. At z 115 it is about 0.83 high,
    // above the point at 0.2, so the road at 0 is the answer. At z 116 ramp and road meet and the
    // higher top, 1, wins.
    const Case cases[] = {
        {"on the road", {-2.5f, 0.4f, 10}, 0.0f},
        {"high over the road", {2.5f, 30, 49}, 0.0f},
        {"over the gap", {-2.5f, 0.4f, 60}, std::nullopt},
        {"beside the lanes", {6, 0.4f, 10}, std::nullopt},
        {"halfway up the ramp", {0, 1, 113}, 0.5f},
        {"under the ramp's top, on the road beneath it", {0, 0.2f, 115}, 0.0f},
        {"at the ramp's lip", {0, 1.5f, 116}, 1.0f},
    };
    for (const Case& c : cases) {
        std::optional<float> top = s.TopBelow(c.point);
        // Fatal, so that c.top is dereferenced below only when it holds a value.
        ASSERT_EQ(top.has_value(), c.top.has_value()) << c.where;
        if (top) {
            EXPECT_NEAR(*top, *c.top, 1e-5f) << c.where;
        }
    }
}

struct ShadowScene : ::testing::Test {
    engine::World world;
    Content content;
    // Built from content, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    SceneAssets assets{content};
    engine::GameObject* racer = nullptr;
    engine::GameObject* models = nullptr;
    engine::GameObject* model = nullptr;
    RacerShadow* shadow = nullptr;

    void SetUp() override {
        racer = engine::GameObject::Create("Player");
        models = engine::GameObject::Create("Vehicles", &racer->GetTransform());
        model = engine::GameObject::Create("Motorcycle", &models->GetTransform());
        engine::GameObject* scenery = engine::GameObject::Create("Environment");
        // The shadow is given the racer and the parent of its models separately, since hiding
        // either one has to hide the shadow.
        AddRacerShadows(scenery->GetTransform(), SampleTrack(), {{&racer->GetTransform(), &models->GetTransform()}}, assets);
        shadow = world.FindFirst<RacerShadow>();
        ASSERT_NE(shadow, nullptr);
    }
    /// Runs a frame and draws it: the shadow follows its racer when the world is drawn.
    void DrawnFrame() {
        world.Tick(1.0 / 60);
        engine::RenderState::Of(world).WillDraw();
    }
    /// Puts the racer's centre at `at` and runs a drawn frame.
    void Place(Vec3 at) {
        racer->GetTransform().SetPosition(at);
        DrawnFrame();
    }
    bool Shown() const { return shadow->blob->GetGameObject().ActiveInHierarchy(); }
    /// How dark the rings make the floor under the middle together.
    float Darkness() const {
        // Each ring lets through 1 - alpha of the light, and the shares multiply: alphas of 0.2
        // and 0.3 leave 0.8 * 0.7 = 0.56, a darkness of 0.44.
        float light = 1.0f;
        for (const auto& ring : shadow->rings) light *= 1.0f - ring->GetColor().a;
        return 1.0f - light;
    }
};

TEST_F(ShadowScene, LiesOnTheFloorUnderTheRacerFadingAndGrowingWithItsHeight) {
    const float ride = RacerShadow::kRideHeight;
    Place({-2.5f, ride, 20});
    ASSERT_TRUE(Shown());
    // Even at ride height the shadow is shifted, by the slant times the height of the body's
    // middle. Raising the racer by 3 below adds 3 to that height.
    const float slant = RacerShadow::kBodyMiddle;
    EXPECT_TRUE(engine::Approximately(
        shadow->blob->Position(),
        Vec3{-2.5f + RacerShadow::kSlantX * slant, RacerShadow::kLift, 20 + RacerShadow::kSlantZ * slant}, 1e-5f));
    const float onRoad = Darkness();
    EXPECT_NEAR(onRoad, RacerShadow::kDarkness, 1e-4f);
    const float sizeOnRoad = shadow->blob->LocalScale().x;

    Place({-2.5f, ride + 3, 30});
    ASSERT_TRUE(Shown());
    EXPECT_NEAR(shadow->blob->Position().y, RacerShadow::kLift, 1e-5f) << "still on the road, not under the racer's body";
    EXPECT_NEAR(shadow->blob->Position().x, -2.5f + RacerShadow::kSlantX * (3 + RacerShadow::kBodyMiddle), 1e-4f)
        << "carried further along the sunlight the higher the racer is";
    EXPECT_LT(Darkness(), onRoad * 0.5f);
    EXPECT_GT(Darkness(), 0.0f);
    EXPECT_GT(shadow->blob->LocalScale().x, sizeOnRoad);

    // Just past the fade height, where the shadow must be off altogether and not merely faint.
    Place({-2.5f, ride + RacerShadow::kFadeHeight + 0.1f, 30});
    EXPECT_FALSE(Shown()) << "too high to cast one";
}

TEST_F(ShadowScene, MovesOnlyWhenTheWorldIsDrawn) {
    Place({-2.5f, RacerShadow::kRideHeight, 20});
    ASSERT_TRUE(Shown());
    const Vec3 drawnAt = shadow->blob->Position();
    racer->GetTransform().SetPosition({-2.5f, RacerShadow::kRideHeight, 30});
    // A tick alone must leave the shadow where it is; only the WillDraw that follows may move it.
    world.Tick(1.0 / 60);
    EXPECT_EQ(shadow->blob->Position(), drawnAt) << "nothing draws the world: the shadow stays where it was drawn";
    engine::RenderState::Of(world).WillDraw();
    EXPECT_GT(shadow->blob->Position().z, drawnAt.z + 9.0f) << "drawn: under the racer again";
}

TEST_F(ShadowScene, FollowsTheRampAndIsGoneOverAGapUnderTheSurfaceOrWhileTheRacerOrItsModelIsHidden) {
    // The ramp is 0.5 high at z 113, so the racer is raised by as much to ride on its slope.
    Place({0, RacerShadow::kRideHeight + 0.5f, 113});
    ASSERT_TRUE(Shown());
    EXPECT_NEAR(shadow->blob->Position().y, 0.5f + RacerShadow::kLift, 1e-4f) << "on the ramp's slope";

    Place({-2.5f, RacerShadow::kRideHeight, 65});
    EXPECT_FALSE(Shown()) << "over the sky gap";

    Place({-2.5f, RacerShadow::kRideHeight - 2.0f, 90});
    EXPECT_FALSE(Shown()) << "sunk under the water's surface";

    Place({-2.5f, RacerShadow::kRideHeight, 20});
    ASSERT_TRUE(Shown());
    racer->SetActive(false);
    DrawnFrame();
    EXPECT_FALSE(Shown()) << "its racer is hidden (the shop's showroom)";
    // Showing the racer again proves that the shadow comes back, and gives the model check below a
    // visible shadow to start from.
    racer->SetActive(true);
    DrawnFrame();
    EXPECT_TRUE(Shown());

    model->SetActive(false);
    DrawnFrame();
    EXPECT_FALSE(Shown()) << "no model shows (the start screen, before a kind is chosen)";
}

}  // namespace
