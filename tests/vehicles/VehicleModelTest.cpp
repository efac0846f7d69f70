/*
 * Checks the parts that hang on a vehicle model: the wiring of wheels and wings, the skins, the
 * terrain effects under the wheels, the folding wings and the mower's cuttings. Each test builds
 * its own object tree, then calls a component directly or lets Step run it. Where a component does
 * its first work on activation, its object is kept inactive until the fields are set. The effects
 * and the cuttings react to platforms, so their tests also need ground, platforms and racers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VehicleData.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "vehicles/LawnMowerPhysic.h"
#include "vehicles/RaceScene.h"
#include "vehicles/WheelPhysic.h"
#include "vehicles/WingManager.h"

using namespace engine;
using test::Rows;

namespace {

struct VehicleModelTest : test::RaceScene {};

/// A motorcycle model whose two wheels carry terrain effects: dust on roads, spray on water.
Prefab WheelFxModel() {
    return Prefab("Motorcycle", [](GameObject& root) {
        auto* model = root.AddComponent<VehicleObject>(VehicleType::Motorcycle);
        GameObject* mesh = GameObject::Create("mesh", &root.GetTransform());
        GameObject* wheels = GameObject::Create("Wheels", &mesh->GetTransform());
        for (float z : {0.8f, -0.8f}) {
            GameObject* wheel = GameObject::Create("wheel", &wheels->GetTransform());
            wheel->GetTransform().SetLocalPosition({0.0f, -0.2f, z});
            // The collider comes first under the wheel and the visual second, the same order as in
            // the auto-wiring test. WheelPhysic shares the collider's object, which lets a test
            // reach it from the collider.
            GameObject* holder = GameObject::Create("collider", &wheel->GetTransform());
            holder->AddComponent<WheelCollider>()->SetRadius(0.3f);
            auto* fx = holder->AddComponent<WheelPhysic>();
            // SpeedBoat has two entries so that a test can see the first one win. The builders are
            // empty, so the effects are bare objects told apart by name.
            fx->wheelFXDatas = {{"Motorcycle", VehicleType::Motorcycle, Prefab("dust", [](GameObject&) {})},
                                {"SpeedBoat", VehicleType::SpeedBoat, Prefab("spray", [](GameObject&) {})},
                                {"SpeedBoat", VehicleType::SpeedBoat, Prefab("second-spray", [](GameObject&) {})}};
            GameObject::Create("visual", &wheel->GetTransform());
        }
        model->mesh = &mesh->GetTransform();
        // Wiring comes last, since AutoWire does nothing without a mesh and can find only wheels
        // that already exist.
        model->AutoWire();
    });
}

TEST_F(VehicleModelTest, AutoWiringFollowsTheWheelsAndWingConvention) {
    GameObject* root = world->CreateObject("model");
    auto* model = root->AddComponent<VehicleObject>(VehicleType::Glider);
    model->AutoWire();  // no mesh: nothing
    EXPECT_TRUE(model->wheelColliders.empty());

    GameObject* mesh = world->CreateObject("mesh", &root->GetTransform());
    GameObject* wheels = world->CreateObject("Wheels", &mesh->GetTransform());
    std::vector<WheelCollider*> colliders;
    std::vector<Transform*> visuals;
    for (int i = 0; i < 3; ++i) {
        // The children under a wheel have other names here than in WheelFxModel, so the colliders
        // have to be found without relying on a fixed child name.
        GameObject* wheel = world->CreateObject("wheel" + std::to_string(i), &wheels->GetTransform());
        colliders.push_back(world->CreateObject("c", &wheel->GetTransform())->AddComponent<WheelCollider>());
        visuals.push_back(&world->CreateObject("v", &wheel->GetTransform())->GetTransform());
    }
    auto* wings = world->CreateObject("Wing", &mesh->GetTransform())->AddComponent<WingManager>();
    model->mesh = &mesh->GetTransform();
    model->AutoWire();
    ASSERT_EQ(model->wheelColliders.size(), 3u);
    ASSERT_EQ(model->wheelMeshs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(model->wheelColliders[i], colliders[i]) << i;
        EXPECT_EQ(model->wheelMeshs[i], visuals[i]) << i;
    }
    EXPECT_EQ(model->wingManager, wings);
    model->AutoWire();  // lists already filled: kept as they are
    EXPECT_EQ(model->wheelColliders.size(), 3u);
}

TEST_F(VehicleModelTest, TheSelectedSkinIsShownByPositionAndANullModelKeepsItsSkins) {
    VehicleData record("MotorcycleData");
    record.data.skinSelectedIndex = 2;
    GameObject* root = world->CreateObject("model");
    // The object stays inactive until the record and the skins are in place; otherwise the first
    // run could come before there is anything to dress.
    root->SetActive(false);
    auto* model = root->AddComponent<VehicleObject>(VehicleType::Motorcycle);
    model->vehicleData = &record;
    for (int i = 0; i < 4; ++i) model->skins.emplace_back(world->CreateObject("skin", &root->GetTransform()));
    root->SetActive(true);
    Step();  // the first run dresses the model
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model->skins[i]->ActiveSelf(), i == 2) << i;

    record.data.skinSelectedIndex = 7;  // outside the skins: logged, the first one shown
    int errors = 0;
    Log::SetListener([&](Log::Level level, std::string_view) { errors += level == Log::Level::Error; });
    model->UpdateSkin();
    // The listener refers to a local counter, so it is removed as soon as the call under test is
    // done.
    Log::SetListener(nullptr);
    EXPECT_EQ(errors, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model->skins[i]->ActiveSelf(), i == 0) << i;

    model->vehicleType = VehicleType::Null;
    // Index 3 is a valid skin, so it is the Null kind alone that keeps skin 0 shown.
    record.data.skinSelectedIndex = 3;
    model->UpdateSkin();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model->skins[i]->ActiveSelf(), i == 0) << i;
}

TEST_F(VehicleModelTest, WheelEffectsFollowThePlayersPlatformOnEveryRacersWheels) {
    Ground(-50.0f, 500.0f);
    // The row speed of 0 gives the racers no speed to aim for. The rows name only the motorcycle,
    // even on the two water platforms, so the spray has to come from the platform's optimal kind
    // and not from the kind being ridden.
    const auto rows = Rows({{VehicleType::Motorcycle, 0.0f}});
    Platform* road = AddPlatform("road", PlatfromType::Start, VehicleType::Motorcycle, rows, -10.0f, 10.0f);
    Platform* water = AddPlatform("water", PlatfromType::Road, VehicleType::SpeedBoat, rows, 10.0f, 20.0f);
    Platform* lake = AddPlatform("lake", PlatfromType::Road, VehicleType::SpeedBoat, rows, 20.0f, 30.0f);
    Racer player = AddPlayer("player", {2.0f, 0.5f, 0.0f}, {});
    Racer opponent = AddOpponent("opponent", {-2.0f, 0.5f, 0.0f}, {});
    for (Racer* r : {&player, &opponent}) r->system->vehiclePrefabs.push_back({VehicleType::Motorcycle, WheelFxModel()});
    HandOut({VehicleType::Motorcycle});
    StartLevel(VehicleType::Motorcycle, road);
    std::vector<WheelPhysic*> wheels;
    // The order matters at the end of the test: wheels 0 and 1 are the player's, 2 and 3 the
    // opponent's.
    for (Racer* r : {&player, &opponent})
        for (const auto& c : r->system->GetVehicleObject(VehicleType::Motorcycle)->wheelColliders)
            wheels.push_back(c->GetComponent<WheelPhysic>());
    ASSERT_EQ(wheels.size(), 4u);

    Step(3);
    for (WheelPhysic* w : wheels) {
        ASSERT_TRUE(w->currentFx) << "dust under every wheel";
        EXPECT_EQ(w->currentFx->Name(), "dust");
        EXPECT_EQ(w->currentFx->GetTransform().Parent(), &w->GetTransform());
    }

    EventManager::VehicleSetPlatform.Raise(water);  // only the player is on water: all four follow it
    Step(2);
    std::vector<GameObject*> sprays;
    for (WheelPhysic* w : wheels) {
        ASSERT_TRUE(w->currentFx);
        EXPECT_EQ(w->currentFx->Name(), "spray");  // the first entry of the kind
        EXPECT_TRUE(w->currentFx->ActiveSelf());   // grounded: at the contact point
        // The wheel's radius is 0.3, so an effect placed at the wheel's centre instead of the
        // contact point would miss height 0 by far more than the tolerance.
        EXPECT_NEAR(w->currentFx->GetTransform().Position().y, 0.0f, 1e-3f);
        // The objects themselves are kept for comparison, because a spray made anew would have the
        // same name and pass a check by name.
        sprays.push_back(w->currentFx.Get());
    }
    EventManager::VehicleSetPlatform.Raise(lake);  // the same optimal kind: nothing is made again
    Step(2);
    for (size_t i = 0; i < wheels.size(); ++i) EXPECT_EQ(wheels[i]->currentFx.Get(), sprays[i]);

    // In the air the effect hides.
    player.rb->SetKinematic(true);
    // A kinematic body is not pulled down by gravity, so the player stays 10 units up while the
    // effects are updated.
    player.root->GetTransform().SetPosition({2.0f, 10.0f, 0.0f});
    player.system->SetVehcileState(false, false, false);
    Step(2);
    EXPECT_FALSE(wheels[0]->currentFx->ActiveSelf());
    EXPECT_TRUE(wheels[2]->currentFx->ActiveSelf());  // the opponent's wheels are still on the ground
}

TEST_F(VehicleModelTest, WingsUnfoldOnceAndFoldAtOnce) {
    GameObject* root = world->CreateObject("wing");
    root->SetActive(false);
    auto* wings = root->AddComponent<WingManager>();
    wings->rightWing = &world->CreateObject("right", &root->GetTransform())->GetTransform();
    wings->leftWing = &world->CreateObject("left", &root->GetTransform())->GetTransform();
    root->SetActive(true);
    EXPECT_FALSE(wings->rightWing->GetGameObject().ActiveSelf());  // folded from creation
    EXPECT_FALSE(wings->leftWing->GetGameObject().ActiveSelf());

    wings->SetActive(true);
    EXPECT_TRUE(wings->leftWing->GetGameObject().ActiveSelf());
    EXPECT_EQ(wings->leftWing->LocalScale(), (Vec3{0.0f, 1.0f, 1.0f}));
    Step(8);
    const float halfway = wings->rightWing->LocalScale().x;
    EXPECT_GT(halfway, 0.0f);
    wings->SetActive(true);  // already open: the unfold goes on, not again from 0
    EXPECT_EQ(wings->rightWing->LocalScale().x, halfway);
    // By the end of this call 18 steps have run since the wings opened, 8 before the repeated
    // SetActive and 10 after it, and the unfold must be complete.
    Step(10);
    EXPECT_EQ(wings->rightWing->LocalScale(), Vec3::One());

    wings->SetActive(false);
    // No step runs before these checks, so folding must take effect within the call itself.
    EXPECT_FALSE(wings->rightWing->GetGameObject().ActiveSelf());
    EXPECT_FALSE(wings->leftWing->GetGameObject().ActiveSelf());
    EXPECT_FALSE(wings->IsOpen());
}

TEST_F(VehicleModelTest, TheMowersCuttingsShowOnlyOnItsOwnTerrain) {
    Ground(-50.0f, 100.0f);
    const auto rows = Rows({{VehicleType::LawnMower, 10.0f}, {VehicleType::Motorcycle, 10.0f}});
    Platform* grass = AddPlatform("grass", PlatfromType::Start, VehicleType::LawnMower, rows, -10.0f, 10.0f);
    Racer racer = AddRacer("racer", {0.0f, 0.5f, 0.0f}, {VehicleType::LawnMower, VehicleType::Motorcycle});
    HandOut({VehicleType::LawnMower, VehicleType::Motorcycle});
    GameObject* cuttings = world->CreateObject("cuttings");
    // The mower is not part of the racer's model here; it is tied to the racer only through its
    // vehicle field.
    auto* mower = world->CreateObject("mower")->AddComponent<LawnMowerPhysic>();
    mower->vfx = cuttings;
    mower->vehicle = racer.system;
    Step();
    EXPECT_TRUE(cuttings->ActiveSelf());  // no platform yet: left as it is

    racer.system->SetPlatform(grass);
    racer.system->SetVehicle(VehicleType::Motorcycle);
    Step();
    // The platform is the grass in this check and the next; only the ridden kind changes, and the
    // cuttings go off and on with it.
    EXPECT_FALSE(cuttings->ActiveSelf());
    racer.system->SetVehicle(VehicleType::LawnMower);
    Step();
    EXPECT_TRUE(cuttings->ActiveSelf());
}

}  // namespace
