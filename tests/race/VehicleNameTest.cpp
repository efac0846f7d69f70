#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/render/Camera.h"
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
    /// Degrees between the tag's forward axis and the direction to the camera rig's node.
    float Misaim() const {
        const Vec3 toCamera = rig->GetTransform().Position() - tag->GetTransform().Position();
        return Angle(tag->GetTransform().Forward(), toCamera);
    }
};

TEST_F(VehicleNameTest, OpeningShowsOneOfTheNamesAndTheTagTurnsToTheCamera) {
    EXPECT_FALSE(panel->ActiveSelf());
    const Quat before = tag->GetTransform().Rotation();
    Step(3);
    EXPECT_EQ(tag->GetTransform().Rotation(), before);  // a closed tag does not turn

    for (auto [draw, name] : {std::pair{uint64_t{0}, "Ayla"}, {~uint64_t{0}, "Cisco"}}) {
        SameDraw pinned(draw);
        Random::ScopedSource pin(pinned);
        tag->PanelOpen();
        EXPECT_EQ(text->GetText(), name);
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_LT(Misaim(), 1e-2f);
    }
    EXPECT_EQ(tag->RunningSequenceCount(), 1u);  // opened twice, one turning
}

TEST_F(VehicleNameTest, TheTagKeepsFacingTheCameraWhileTheRacerMovesAndThroughTheShopView) {
    tag->PanelOpen();
    for (int i = 0; i < 60; ++i) {
        opponent->GetTransform().SetPosition(opponent->GetTransform().Position() + Vec3{0.0f, 0.0f, 0.4f});
        Step();
        ASSERT_LT(Misaim(), 1e-2f) << i;
    }
    EventManager::CameraShopPosition.Raise();
    float worst = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Step();
        worst = std::max(worst, Misaim());
    }
    // While the rig swings, the tag turns in each frame's sequences, before that frame's tweens
    // move the camera: it trails by one frame of the swing at most.
    EXPECT_LT(worst, 6.0f);
    Step();
    EXPECT_LT(Misaim(), 1e-2f);  // the showcase view reached: facing it exactly
}

TEST_F(VehicleNameTest, AnOpenTagHiddenWithItsRacerFacesTheCameraAgainOnceShown) {
    tag->PanelOpen();
    Step();
    opponent->SetActive(false);  // a shop hides the racers while its showcase is up
    Step();
    opponent->GetTransform().SetPosition({6.0f, 0.5f, 30.0f});
    opponent->SetActive(true);
    EXPECT_EQ(tag->RunningSequenceCount(), 1u);
    Step();
    EXPECT_LT(Misaim(), 1e-2f);

    // A tag never opened stays still when its racer comes back.
    GameObject* other = world->CreateObject("closed tag", &opponent->GetTransform());
    auto* closed = other->AddComponent<VehicleName>();
    opponent->SetActive(false);
    opponent->SetActive(true);
    EXPECT_EQ(closed->RunningSequenceCount(), 0u);
    EXPECT_EQ(tag->RunningSequenceCount(), 1u);
}

}  // namespace
