#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderState.h"
#include "platform/ui/Text3D.h"
#include "race/CameraManager.h"
#include "race/VehicleName.h"
#include "vehicles/RaceScene.h"

using namespace engine;

namespace {

/// Hands out the same draw over and over.
class SameDraw final : public RandomSource {
public:
    explicit SameDraw(uint64_t draw) : draw(draw) {}
    uint64_t Next() override { return draw; }
    uint64_t draw;
};

/// A camera rig, the player's racer it follows, and the opponent's name tag over a moving racer.
struct VehicleNameTest : test::RaceScene {
    CameraManager* rig = nullptr;
    GameObject* opponent = nullptr;
    VehicleName* tag = nullptr;
    GameObject* panel = nullptr;
    Text3D* text = nullptr;

    void SetUp() override {
        RaceScene::SetUp();
        GameObject* player = world->CreateObject("player");
        gm->player = player->AddComponent<VehicleController>();
        Transform& pivot = world->CreateObject("pivot")->GetTransform();
        GameObject* node = world->CreateObject("camera", &pivot);
        node->SetActive(false);
        node->GetTransform().SetLocalPosition(CameraManager::kGamePosition);
        node->GetTransform().SetLocalEulerAngles(CameraManager::kGameEuler);
        rig = node->AddComponent<CameraManager>();
        rig->cam = node->AddComponent<Camera>();
        rig->pivot = &pivot;
        node->SetActive(true);
        gm->cameraManager = rig;

        opponent = world->CreateObject("opponent");
        opponent->GetTransform().SetPosition({-2.0f, 0.5f, 0.0f});
        GameObject* tagNode = world->CreateObject("name tag", &opponent->GetTransform());
        tagNode->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        tag = tagNode->AddComponent<VehicleName>();
        panel = world->CreateObject("panel", &tagNode->GetTransform());
        panel->SetActive(false);
        text = panel->AddComponent<Text3D>();
        tag->panel = panel;
        tag->nickText = text;
        tag->nickNames = {"Ayla", "Brannock", "Cisco"};
        EventManager::SetVariable.Raise(gm);
        EventManager::StartGame.Raise();
    }
    /// Runs `frames` frames, each drawn.
    void StepDrawn(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step();
            RenderState::Of(*world).WillDraw();
        }
    }
    /// Degrees between the tag's forward axis and the direction to the camera rig's node.
    float Misaim() const {
        const Vec3 toCamera = rig->GetTransform().Position() - tag->GetTransform().Position();
        return Angle(tag->GetTransform().Forward(), toCamera);
    }
};

TEST_F(VehicleNameTest, OpeningShowsOneOfTheNamesAndTheTagTurnsToTheCamera) {
    EXPECT_FALSE(panel->ActiveSelf());
    const Quat before = tag->GetTransform().Rotation();
    StepDrawn(3);
    EXPECT_EQ(tag->GetTransform().Rotation(), before);  // a closed tag does not turn

    for (auto [draw, name] : {std::pair{uint64_t{0}, "Ayla"}, {~uint64_t{0}, "Cisco"}}) {
        SameDraw pinned(draw);
        Random::ScopedSource pin(pinned);
        tag->PanelOpen();
        EXPECT_EQ(text->GetText(), name);
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_LT(Misaim(), 1e-2f);
    }
    // Opened twice, listed once: hidden, it is no longer turned by a drawing.
    opponent->SetActive(false);
    opponent->GetTransform().SetPosition({5.0f, 0.5f, 20.0f});
    const Quat hidden = tag->GetTransform().Rotation();
    RenderState::Of(*world).WillDraw();
    EXPECT_EQ(tag->GetTransform().Rotation(), hidden);
}

TEST_F(VehicleNameTest, AnOpenTagTurnsOnlyWhenTheWorldIsDrawn) {
    tag->PanelOpen();
    opponent->GetTransform().SetPosition({3.0f, 0.5f, 25.0f});
    const Quat opened = tag->GetTransform().Rotation();
    Step(5);
    EXPECT_EQ(tag->GetTransform().Rotation(), opened) << "nothing drew the world";
    EXPECT_GT(Misaim(), 1.0f);
    RenderState::Of(*world).WillDraw();
    EXPECT_LT(Misaim(), 1e-2f);
}

TEST_F(VehicleNameTest, TheTagKeepsFacingTheCameraWhileTheRacerMovesAndThroughTheShopView) {
    tag->PanelOpen();
    for (int i = 0; i < 60; ++i) {
        opponent->GetTransform().SetPosition(opponent->GetTransform().Position() + Vec3{0.0f, 0.0f, 0.4f});
        StepDrawn();
        ASSERT_LT(Misaim(), 1e-2f) << i;
    }
    EventManager::CameraShopPosition.Raise();
    float worst = 0.0f;
    for (int i = 0; i < 30; ++i) {
        StepDrawn();
        worst = std::max(worst, Misaim());
    }
    // Turned as each frame is drawn, after that frame's tweens moved the camera: facing it
    // exactly all through the swing.
    EXPECT_LT(worst, 1e-2f);
    StepDrawn();
    EXPECT_LT(Misaim(), 1e-2f);  // the showcase view reached: facing it exactly
}

TEST_F(VehicleNameTest, AnOpenTagHiddenWithItsRacerFacesTheCameraAgainOnceShown) {
    tag->PanelOpen();
    StepDrawn();
    opponent->SetActive(false);  // a shop hides the racers while its showcase is up
    StepDrawn();
    opponent->GetTransform().SetPosition({6.0f, 0.5f, 30.0f});
    opponent->SetActive(true);
    StepDrawn();
    EXPECT_LT(Misaim(), 1e-2f);

    // A tag never opened stays still when its racer comes back.
    GameObject* other = world->CreateObject("closed tag", &opponent->GetTransform());
    other->GetTransform().SetLocalPosition({1.0f, 3.0f, 0.0f});
    auto* closed = other->AddComponent<VehicleName>();
    EventManager::SetVariable.Raise(gm);
    const Quat still = closed->GetTransform().Rotation();
    opponent->SetActive(false);
    opponent->SetActive(true);
    StepDrawn();
    EXPECT_EQ(closed->GetTransform().Rotation(), still);
    EXPECT_LT(Misaim(), 1e-2f);
}

TEST_F(VehicleNameTest, ATagOpenedWhileHiddenTurnsOnceShownAndGoneLeavesNothingToTell) {
    opponent->SetActive(false);
    tag->PanelOpen();
    opponent->GetTransform().SetPosition({-4.0f, 0.5f, 12.0f});
    opponent->SetActive(true);
    StepDrawn();
    EXPECT_LT(Misaim(), 1e-2f);
    world->Destroy(opponent);
    Step();
    RenderState::Of(*world).WillDraw();  // a tag still listed after it went would be a dangling call
}

}  // namespace
