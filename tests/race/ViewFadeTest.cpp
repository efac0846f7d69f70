/*
 * Tests how parts of the race view turn transparent: a racer sinking into the bottom band of the
 * screen, and a barrier standing between the camera and the player. The fixture builds a camera
 * and an opponent made of two meshes and a name tag; a test adds a fade component, moves objects,
 * draws, and reads the colours back. Colours change at WillDraw, so a test calls it, mostly
 * through DrawnStep, before it expects a fade. The rules VisibilityAt and Covers are also checked
 * directly, with no drawing. A mesh shown in full must hold the very material it was built with.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderState.h"
#include "platform/ui/Text3D.h"
#include "race/CameraManager.h"
#include "race/NearViewFade.h"
#include "race/OccluderFade.h"
#include "vehicles/RaceScene.h"

using namespace engine;

namespace {

/// The race view over a player's racer at the origin: the camera where the rig puts it, a
/// racer in the other lane with a body, a wheel sharing the body's material, and a name tag.
struct ViewFadeTest : test::RaceScene {
    Camera* camera = nullptr;
    GameObject* opponent = nullptr;
    MeshRenderer* body = nullptr;
    MeshRenderer* wheel = nullptr;
    MeshRenderer* bystander = nullptr;
    Text3D* tag = nullptr;
    MaterialPtr paint = Material::Create("paint", Color::Bytes(200, 40, 40));

    // The base SetUp has to run first, as the objects below are created in its world. The camera
    // sits at the player's lane position (x -2.5) plus the game's own offset, so a change to those
    // constants moves what these tests see.
    void SetUp() override {
        RaceScene::SetUp();
        GameObject* node = world->CreateObject("camera");
        // The camera is tagged as the main one because no test hands it to a fade component.
        node->SetTag(Camera::kMainCameraTag);
        node->GetTransform().SetPosition(Vec3{-2.5f, 0.4f, 0.0f} + CameraManager::kGamePosition);
        node->GetTransform().SetEulerAngles(CameraManager::kGameEuler);
        camera = node->AddComponent<Camera>();
        // 0.5625 is 9:16, an upright phone screen.
        camera->SetAspect(0.5625f);

        opponent = world->CreateObject("opponent");
        // Body and wheel are given the same paint pointer, so a fade that wrote to the material
        // itself would also change the bystander.
        body = world->CreateObject("body", &opponent->GetTransform())->AddComponent<MeshRenderer>(PrimitiveMesh::Box, paint);
        wheel = world->CreateObject("wheel", &opponent->GetTransform())->AddComponent<MeshRenderer>(PrimitiveMesh::Cylinder, paint);
        tag = world->CreateObject("tag", &opponent->GetTransform())->AddComponent<Text3D>("Viper");
        tag->SetColor(Color::White());
        // Not part of the racer: drawn with the same material, it must never fade with it.
        bystander = world->CreateObject("bystander")->AddComponent<MeshRenderer>(PrimitiveMesh::Box, paint);
    }
    /// The opponent `behind` units behind the player's racer in its own lane.
    void PlaceOpponent(float behind) { opponent->GetTransform().SetPosition({2.5f, 0.4f, -behind}); }
    /// Frames, each drawn as a window draws it: the fades work only when the world is drawn.
    void DrawnStep(int frames = 1) {
        // The world steps first and is drawn second, so a position set before the call is on
        // screen when the colours are read.
        for (int i = 0; i < frames; ++i) {
            Step();
            RenderState::Of(*world).WillDraw();
        }
    }
};

TEST(NearViewFadeRule, ShowsTheUpperViewAndHidesTheBottomBandAndBehindTheLens) {
    struct Case {
        Vec3 viewport;
        float visibility;
    };
    // Halfway through the band the visibility must be 0.5, which pins the middle of the curve as
    // well as its two ends.
    const float middle = (NearViewFade::kShownAbove + NearViewFade::kGoneBelow) / 2;
    // Both edges belong to the flat parts: exactly 1 at kShownAbove and exactly 0 at kGoneBelow.
    // The last two cases sit high on the screen at y 0.6 but have depth -3 and 0, so depth
    // overrules height.
    for (const Case& c : {Case{{0.5f, 0.6f, 20}, 1.0f}, {{0.5f, NearViewFade::kShownAbove, 20}, 1.0f},
                          {{0.5f, middle, 20}, 0.5f}, {{0.5f, NearViewFade::kGoneBelow, 20}, 0.0f},
                          {{0.5f, 0.05f, 20}, 0.0f}, {{0.5f, 0.6f, -3}, 0.0f}, {{0.5f, 0.6f, 0}, 0.0f}}) {
        SCOPED_TRACE("viewport y " + std::to_string(c.viewport.y) + ", depth " + std::to_string(c.viewport.z));
        EXPECT_NEAR(NearViewFade::VisibilityAt(c.viewport), c.visibility, 1e-5f);
    }
    // Eased: sinking lower never shows more.
    float last = 1.0f;
    // Samples the curve downwards in steps of 0.01 from 0.5. The 1e-6 slack absorbs float
    // rounding; a real rise between two samples fails.
    for (float y = 0.5f; y >= 0.2f; y -= 0.01f) {
        const float v = NearViewFade::VisibilityAt({0.5f, y, 20});
        EXPECT_LE(v, last + 1e-6f);
        last = v;
    }
}

TEST_F(ViewFadeTest, ARacerFallenBehindInTheNearLaneFadesOutAndComesBackAsBuilt) {
    auto* fade = opponent->AddComponent<NearViewFade>();
    PlaceOpponent(0.0f);
    DrawnStep();
    EXPECT_EQ(fade->Visibility(), 1.0f) << "level with the player it shows in full";
    EXPECT_EQ(body->SharedMaterial(), paint);

    PlaceOpponent(9.0f);
    DrawnStep();
    // A precondition for the zeros below: if the camera constants change so that 9 units no longer
    // reaches the hidden band, the test stops here instead of blaming the fade.
    ASSERT_LT(camera->WorldToViewportPoint(opponent->GetTransform().Position()).y, NearViewFade::kGoneBelow)
        << "9 units behind, the near lane passes under the button row";
    EXPECT_EQ(fade->Visibility(), 0.0f);
    EXPECT_EQ(body->GetColor().a, 0.0f);
    EXPECT_EQ(wheel->GetColor().a, 0.0f);
    EXPECT_EQ(tag->GetColor().a, 0.0f);
    EXPECT_EQ(bystander->GetColor().a, 1.0f) << "the shared material is left alone";
    EXPECT_EQ(body->GetColor().r, paint->GetColor().r) << "only the opacity changes";

    PlaceOpponent(0.0f);
    DrawnStep();
    EXPECT_EQ(fade->Visibility(), 1.0f);
    EXPECT_EQ(body->SharedMaterial(), paint) << "back to its own material, not a copy";
    EXPECT_EQ(wheel->SharedMaterial(), paint);
    EXPECT_EQ(tag->GetColor(), Color::White());
}

TEST_F(ViewFadeTest, TheWheelsDustFadesWithTheRacerEvenWhenMadeWhileItIsGoneAndStillPlays) {
    const Color dustColor = Color::Bytes(160, 128, 96);
    // The effect hangs under the wheel, two levels below the racer that carries the fade, so the
    // fade has to reach deeper than direct children.
    auto dustUnder = [&](const char* name) {
        return world->CreateObject(name, &wheel->GetTransform())->AddComponent<Effect>("dust", dustColor, 1.0f, true);
    };
    Effect* dust = dustUnder("dust");
    opponent->AddComponent<NearViewFade>();
    PlaceOpponent(9.0f);
    DrawnStep();
    EXPECT_EQ(dust->GetColor().a, 0.0f);
    EXPECT_TRUE(dust->IsPlaying()) << "its play goes on as it would";

    // A new platform, a new effect, while the racer stays gone: faded before it is drawn.
    Effect* next = dustUnder("next dust");
    // The destroyed effect is one the fade has already dimmed, so the next draw must cope with a
    // part that is gone as well as with a new one.
    world->Destroy(&dust->GetGameObject());
    // Two steps pass without a draw, then a single WillDraw follows: that one call has to find the
    // new effect and dim it.
    Step(2);
    RenderState::Of(*world).WillDraw();
    EXPECT_EQ(next->GetColor().a, 0.0f);

    PlaceOpponent(0.0f);
    DrawnStep();
    // This effect was not drawn in full before now, so its original colour has to be remembered
    // from before it was dimmed.
    EXPECT_EQ(next->GetColor(), dustColor) << "back as it was made";
}

TEST_F(ViewFadeTest, APartMadeWhileTheRacerIsGoneFadesWithItAndComesBackAsBuilt) {
    opponent->AddComponent<NearViewFade>();
    PlaceOpponent(9.0f);
    DrawnStep();
    ASSERT_EQ(body->GetColor().a, 0.0f);

    // A skin made when its kind first shows, while the racer is gone: faded before it is drawn.
    MaterialPtr trim = Material::Create("trim", Color::Bytes(20, 90, 220));
    // The skin node has no renderer of its own; the new part lies one level further down.
    GameObject* skin = world->CreateObject("skin", &opponent->GetTransform());
    MeshRenderer* made = world->CreateObject("part", &skin->GetTransform())->AddComponent<MeshRenderer>(PrimitiveMesh::Box, trim);
    DrawnStep();
    EXPECT_EQ(made->GetColor().a, 0.0f);
    EXPECT_EQ(made->GetColor().b, trim->GetColor().b) << "only the opacity changes";
    EXPECT_EQ(trim->GetColor().a, 1.0f) << "the shared material is left alone";
    EXPECT_EQ(body->GetColor().a, 0.0f) << "the parts already faded stay faded";

    PlaceOpponent(0.0f);
    DrawnStep();
    EXPECT_EQ(made->SharedMaterial(), trim) << "back to its own material, not a copy";
    EXPECT_EQ(body->SharedMaterial(), paint);
}

TEST_F(ViewFadeTest, NothingFadesWhileNothingDrawsTheWorld) {
    auto* fade = opponent->AddComponent<NearViewFade>();
    PlaceOpponent(9.0f);
    // Step alone moves the world without announcing a draw, so the visibility stays at 1 although
    // the racer already stands in the hidden band.
    Step(5);
    EXPECT_EQ(fade->Visibility(), 1.0f) << "headless: the racer keeps its own material";
    EXPECT_EQ(body->SharedMaterial(), paint);
    // One drawn frame takes the visibility from 1 to 0: this fade follows the position and does
    // not ease over time.
    DrawnStep();
    EXPECT_EQ(fade->Visibility(), 0.0f) << "drawn: faded under the button row";
}

TEST_F(ViewFadeTest, ARacerPartlyInTheBandIsPartlyFadedAndDisablingShowsItInFull) {
    auto* fade = opponent->AddComponent<NearViewFade>();
    // Find a place where its centre sits inside the band.
    float behind = 0.0f;
    // Walks the racer back in steps of 0.05 until its centre drops just under the middle of the
    // band. The visibility is then a little below 0.5, well inside the 0.2 to 0.8 checked below.
    // Nothing is drawn during the search, so the fade does not react to the places tried.
    for (; behind < 12.0f; behind += 0.05f) {
        PlaceOpponent(behind);
        const float y = camera->WorldToViewportPoint(opponent->GetTransform().Position()).y;
        if (y < (NearViewFade::kShownAbove + NearViewFade::kGoneBelow) / 2) break;
    }
    DrawnStep();
    EXPECT_GT(fade->Visibility(), 0.2f);
    EXPECT_LT(fade->Visibility(), 0.8f);
    EXPECT_NEAR(body->GetColor().a, fade->Visibility(), 1e-6f);
    // There is no step or draw after this call, so disabling has to restore the materials and the
    // tag by itself.
    fade->SetEnabled(false);
    EXPECT_EQ(body->SharedMaterial(), paint);
    EXPECT_EQ(tag->GetColor().a, 1.0f);
}

TEST_F(ViewFadeTest, ABarrierBetweenTheCameraAndThePlayerTurnsSeeThroughAndBack) {
    GameObject* player = world->CreateObject("player");
    player->GetTransform().SetPosition({-2.5f, 0.4f, 0.0f});
    GameObject* barrier = world->CreateObject("barrier");
    // The barrier node draws nothing itself; the bale under it has the renderer that is faded.
    MeshRenderer* bale = world->CreateObject("bale", &barrier->GetTransform())->AddComponent<MeshRenderer>(PrimitiveMesh::Box, paint);
    bale->GetTransform().SetLocalScale({3.0f, 2.0f, 1.0f});
    auto* fade = barrier->AddComponent<OccluderFade>();
    fade->target = &player->GetTransform();

    // Ahead of the racer: the racer hides it, not the other way round.
    barrier->GetTransform().SetPosition({-2.5f, 0.5f, 3.0f});
    // Thirty frames are enough for the easing to finish, so an opacity of 1 here means the barrier
    // does not cover the player, not that the change has yet to show.
    DrawnStep(30);
    EXPECT_EQ(fade->Opacity(), 1.0f);
    EXPECT_EQ(bale->SharedMaterial(), paint);

    // On the line from the camera to the racer, nearer the camera.
    const Vec3 lens = camera->GetTransform().Position();
    // A factor of 0 would be the racer and 1 the lens, so 0.15 puts the barrier on the sight line,
    // close in front of the racer.
    barrier->GetTransform().SetPosition(player->GetTransform().Position() + (lens - player->GetTransform().Position()) * 0.15f);
    DrawnStep();
    EXPECT_LT(fade->Opacity(), 1.0f) << "it starts easing at once";
    EXPECT_GT(fade->Opacity(), OccluderFade::kSeeThrough);
    DrawnStep(30);
    // The easing has to stop at kSeeThrough and stay there, without sinking on towards 0.
    EXPECT_FLOAT_EQ(fade->Opacity(), OccluderFade::kSeeThrough);
    EXPECT_FLOAT_EQ(bale->GetColor().a, OccluderFade::kSeeThrough);
    EXPECT_EQ(bystander->GetColor().a, 1.0f);

    // Off to the side again.
    barrier->GetTransform().SetPosition({-9.0f, 0.5f, 3.0f});
    DrawnStep(30);
    // The opacity has to arrive at exactly 1, not merely near it, for the bale to get its own
    // material back.
    EXPECT_EQ(fade->Opacity(), 1.0f);
    EXPECT_EQ(bale->SharedMaterial(), paint);
}

TEST_F(ViewFadeTest, CoverMeansNearerTheCameraAndOverThePointOnScreen) {
    const Vec3 racer{-2.5f, 0.4f, 0.0f};
    const Vec3 lens = camera->GetTransform().Position();
    struct Case {
        const char* what;
        Vec3 centre;
        bool covers;
    };
    // The second case lies on the same line through the lens, beyond the racer, so it overlaps on
    // screen and fails on distance alone. The last box contains the lens itself and must not count
    // as cover.
    for (const Case& c : {Case{"in front", racer + (lens - racer) * 0.2f, true},
                          {"behind it", racer - (lens - racer) * 0.2f, false},
                          {"beside it", racer + Vec3{-6.0f, 0, 0}, false},
                          {"around the lens", lens, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OccluderFade::Covers(*camera, Bounds{c.centre, {1.5f, 1.5f, 1.5f}}, racer), c.covers);
    }
}

}  // namespace
