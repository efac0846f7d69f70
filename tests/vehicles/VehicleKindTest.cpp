/*
 * Drives a racer through changes of vehicle kind and checks what a switch leaves behind: the state
 * object, body constraints, visible model, platform row and speed. Build prepares the scene in a
 * fixed order, with the racer's platform set last, because SetVehicle is refused while the racer
 * has none. The tests then call SetVehicle and read the VehicleSystem directly, using Step where
 * an effect shows only after physics has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "vehicles/RaceScene.h"
#include "vehicles/VehicleKindStates.h"
#include "vehicles/VehicleRaceStates.h"

using namespace engine;
using test::Rows;

namespace {

// Null is left out, so a start platform made by Build has no row for it; the test that needs a
// Null row adds its own platform.
const std::vector<VehicleType> kAllKinds = {
    VehicleType::Motorcycle, VehicleType::SUV,      VehicleType::SpeedBoat, VehicleType::Glider,
    VehicleType::ATV,        VehicleType::Formula1, VehicleType::Tractor,   VehicleType::Snowmobile,
    VehicleType::LawnMower,  VehicleType::Tram,     VehicleType::MineCart,  VehicleType::Zamboni};

struct VehicleKindTest : test::RaceScene {
    Platform* start = nullptr;
    Racer racer;

    // The level's kinds and the racer's templates are separate lists, and a model is built only
    // for a kind found in both. Three kinds with twelve templates give three models; three kinds
    // with two matching templates give two.
    void Build(const std::vector<VehicleType>& kinds, const std::vector<VehicleType>& templates, float y = 0.5f) {
        Ground(-50.0f, 400.0f);
        std::vector<PlatformData> rows;
        float speed = 5.0f;
        // The speed is raised before it is stored, so the rows run from 6 for the motorcycle to 17
        // for the Zamboni and no two kinds share a value.
        for (VehicleType kind : kAllKinds) rows.push_back({std::string(ToString(kind)), kind, speed += 1.0f});
        start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle, std::move(rows), -10.0f, 10.0f);
        racer = AddRacer("racer", {0.0f, y, 0.0f}, templates);
        HandOut(kinds);
        racer.system->SetPlatform(start);
    }
    VehicleSystem& System() { return *racer.system; }
    bool MeshShown(VehicleType kind) {
        // A kind without a model gives false as well, so a false result alone does not tell a
        // hidden mesh from a missing one.
        VehicleObject* model = System().GetVehicleObject(kind);
        return model && model->mesh->GetGameObject().ActiveSelf();
    }
};

TEST_F(VehicleKindTest, EachKindSetsItsConstraintSetAndOnlyTheBoatLeavesItsWheelsAlone) {
    Build(kAllKinds, kAllKinds);
    // Pitch, the rotation about X, stays free in both sets; the rolling set differs only in
    // leaving the rotation about Z free too.
    const auto upright = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                         RigidbodyConstraints::FreezeRotationZ;
    const auto rolling = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY;
    const std::pair<VehicleType, RigidbodyConstraints> table[] = {
        {VehicleType::Motorcycle, upright}, {VehicleType::SUV, rolling},       {VehicleType::SpeedBoat, upright},
        {VehicleType::Glider, upright},     {VehicleType::ATV, rolling},       {VehicleType::Formula1, rolling},
        {VehicleType::Tractor, rolling},    {VehicleType::Snowmobile, upright}, {VehicleType::LawnMower, rolling},
        {VehicleType::Tram, rolling},       {VehicleType::MineCart, rolling},  {VehicleType::Zamboni, rolling}};
    for (auto [kind, constraints] : table) {
        // The switches run one after another on the same body, so each must replace the
        // constraints of the last. If the SUV merely added its set to the motorcycle's,
        // FreezeRotationZ would remain and the check below would fail.
        System().SetVehicle(kind);
        auto* state = dynamic_cast<VehicleKindState*>(System().currentState.get());
        ASSERT_NE(state, nullptr) << ToString(kind);
        EXPECT_EQ(state->Traits().kind, kind);
        if (kind == VehicleType::Snowmobile) {
            EXPECT_NE(dynamic_cast<Vehicle_Snowmobil*>(state), nullptr) << "the snowmobile's state keeps its spelling";
        }
        EXPECT_EQ(System().currentVehicleType, kind);
        EXPECT_EQ(racer.rb->Constraints(), constraints) << ToString(kind);
        EXPECT_TRUE(System().runFixedUpdate);
        EXPECT_EQ(System().currentPlatformData, start->GetPlatformData(kind));

        // Standing still: a wheeled kind brakes every wheel; the boat leaves the torque as it was.
        VehicleObject* model = System().currentVehicle.Get();
        // 55 differs from the braking value of 100, so an untouched wheel can be told from a
        // braked one.
        for (const auto& wheel : model->wheelColliders) wheel->SetBrakeTorque(55.0f);
        System().currentSpeed = 0.0f;
        Step();
        const float expected = kind == VehicleType::SpeedBoat ? 55.0f : 100.0f;
        for (const auto& wheel : model->wheelColliders) EXPECT_EQ(wheel->BrakeTorque(), expected) << ToString(kind);
    }
}

TEST_F(VehicleKindTest, ExactlyTheCurrentKindsModelIsShown) {
    Build({VehicleType::Motorcycle, VehicleType::SUV, VehicleType::SpeedBoat}, kAllKinds);
    ASSERT_EQ(System().vehicleObjects.size(), 3u);
    // Built in list order under the models' parent, at its origin, all hidden until a switch.
    for (size_t i = 0; i < 3; ++i) {
        VehicleObject* model = System().vehicleObjects[i].Get();
        EXPECT_EQ(model->vehicleType, level->optimalTypes[i]);
        EXPECT_EQ(model->GetTransform().Parent(), System().parentVehicles.Get());
        EXPECT_EQ(model->GetTransform().LocalPosition(), Vec3::Zero());
        EXPECT_FALSE(model->mesh->GetGameObject().ActiveSelf());
    }
    // The first switch leaves kind Null, which has no model here: nothing to hide, no failure.
    System().SetVehicle(VehicleType::SUV);
    EXPECT_TRUE(MeshShown(VehicleType::SUV));
    System().SetVehicle(VehicleType::SpeedBoat);
    EXPECT_FALSE(MeshShown(VehicleType::SUV));
    EXPECT_TRUE(MeshShown(VehicleType::SpeedBoat));
    EXPECT_FALSE(MeshShown(VehicleType::Motorcycle));
    // A kind the level does not use has no model: the switch enters its state but shows nothing.
    System().SetVehicle(VehicleType::Tram);
    // The current kind stays at the last one that had a model, so the boat is not hidden without a
    // replacement.
    EXPECT_EQ(System().currentVehicleType, VehicleType::SpeedBoat);
    EXPECT_TRUE(MeshShown(VehicleType::SpeedBoat));
}

TEST_F(VehicleKindTest, AnAuthoredNullPlaceholderIsHiddenByTheFirstSwitch) {
    GameObject* placeholder = world->CreateObject("placeholder");
    auto* nullModel = placeholder->AddComponent<VehicleObject>();
    nullModel->mesh = &world->CreateObject("mesh", &placeholder->GetTransform())->GetTransform();
    Build({VehicleType::Motorcycle}, {VehicleType::Motorcycle});
    // The insert has to come before the first switch: only then is the current kind still Null,
    // which makes this the model to hide.
    System().vehicleObjects.insert(System().vehicleObjects.begin(), nullModel);

    System().SetVehicle(VehicleType::Motorcycle);
    EXPECT_FALSE(nullModel->mesh->GetGameObject().ActiveSelf());
    EXPECT_TRUE(MeshShown(VehicleType::Motorcycle));
    EXPECT_EQ(System().GetVehicleObject(VehicleType::Null), nullModel);  // first in list order
}

TEST_F(VehicleKindTest, SwitchesWithoutAPlatformOrToTheCurrentKindChangeNothing) {
    // Build is not used here because it sets a platform, and the first check needs a racer without
    // one.
    Ground(-50.0f, 50.0f);
    racer = AddRacer("racer", {0.0f, 0.5f, 0.0f}, {VehicleType::Motorcycle, VehicleType::SUV});
    HandOut({VehicleType::Motorcycle, VehicleType::SUV});
    State* setUp = System().currentState.get();
    ASSERT_NE(dynamic_cast<Vehicle_SetVariable*>(setUp), nullptr);

    System().SetVehicle(VehicleType::Motorcycle);  // no platform yet
    EXPECT_EQ(System().currentState.get(), setUp);
    EXPECT_EQ(System().currentVehicleType, VehicleType::Null);

    start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle,
                        Rows({{VehicleType::Motorcycle, 20.0f}, {VehicleType::SUV, 8.0f}, {VehicleType::Null, 1.0f}}),
                        -10.0f, 10.0f);
    System().SetPlatform(start);
    System().SetVehicle(VehicleType::Motorcycle);
    State* riding = System().currentState.get();
    System().SetVehicle(VehicleType::Motorcycle);  // the same kind: refused, not re-entered
    EXPECT_EQ(System().currentState.get(), riding);
    EXPECT_TRUE(System().runFixedUpdate);

    // Null takes the platform's row for it but enters no state.
    System().SetVehicle(VehicleType::Null);
    EXPECT_EQ(System().currentState.get(), riding);
    // Row and state now belong to different kinds: the row is Null's, with speed 1, while the
    // motorcycle state stays in place.
    EXPECT_EQ(System().currentPlatformData, start->GetPlatformData(VehicleType::Null));
}

TEST_F(VehicleKindTest, ASwitchChangesTheTargetAtOnceAndTheSpeedGradually) {
    Build({VehicleType::Motorcycle, VehicleType::SUV}, {VehicleType::Motorcycle, VehicleType::SUV});
    start->GetPlatformData(VehicleType::Motorcycle)->speed = 20.0f;
    start->GetPlatformData(VehicleType::SUV)->speed = 8.0f;
    System().SetVehicle(VehicleType::Motorcycle);
    System().currentSpeed = 20.0f;
    System().speedMultiple = 1.2f;
    System().SetVehicle(VehicleType::SUV);
    EXPECT_EQ(System().currentSpeed, 20.0f);
    EXPECT_EQ(System().speedMultiple, 1.2f);
    Step();
    // The target is the new row times the kept multiplier, 8 × 1.2 = 9.6, and one step closes 0.02
    // of the gap: 20 − 10.4 × 0.02 = 19.792.
    EXPECT_NEAR(System().currentSpeed, 20.0f + (8.0f * 1.2f - 20.0f) * 0.02f, 1e-4f);
}

TEST_F(VehicleKindTest, RollingIsFrozenAgainFromTheNextStepAndTheStabiliserTurnsTheBodyBack) {
    Build({VehicleType::Motorcycle, VehicleType::SUV}, {VehicleType::Motorcycle, VehicleType::SUV}, 4.0f);  // in the air
    System().SetVehicle(VehicleType::SUV);
    racer.root->GetTransform().SetRotation(Quat::Euler(0.0f, 0.0f, 10.0f));
    racer.rb->SetAngularVelocity({0.0f, 0.0f, 1.0f});
    Step();
    EXPECT_GT(std::abs(racer.rb->AngularVelocity().z), 0.5f);  // the SUV may roll

    System().SetVehicle(VehicleType::Motorcycle);
    Step();
    EXPECT_NEAR(racer.rb->AngularVelocity().z, 0.0f, 1e-5f);  // frozen from the next step on
    Step(200);
    // Freezing the roll stops the spin but would leave the body tilted. A roll of 10 degrees puts
    // Up about 0.17 off, far over the 0.01 allowed, so the body must really have been turned back
    // within these 200 steps.
    EXPECT_TRUE(Approximately(racer.root->GetTransform().Up(), Vec3::Up(), 1e-2f));
}

TEST_F(VehicleKindTest, AKindWithoutATemplateIsLoggedAndSkipped) {
    std::vector<std::string> errors;
    // The listener goes in before Build, because the missing template is reported while the models
    // are made. It refers to the local error list, so it must be removed before the test returns.
    Log::SetListener([&](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) errors.emplace_back(message);
    });
    Build({VehicleType::Motorcycle, VehicleType::Glider, VehicleType::SUV},
          {VehicleType::Motorcycle, VehicleType::SUV});
    Log::SetListener(nullptr);
    ASSERT_EQ(System().vehicleObjects.size(), 2u);
    // A skipped kind leaves no gap: the SUV is third among the level's kinds but second here, so
    // an index into one list does not fit the other.
    EXPECT_EQ(System().vehicleObjects[1]->vehicleType, VehicleType::SUV);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Glider"), std::string::npos) << errors[0];
}

}  // namespace
