/*
 * Runs one racer: it takes set-up and race events, tracks the platform and kind, and hands the
 * driving to state objects. SetVariable has to come first, because it fixes the lane and builds
 * the models that later states look up. SetPlatform and SetVehicle then keep currentPlatformData
 * matched to platform and kind, and the states read that row in their ticks. Stop, SetMove and
 * Fall replace the kind state with one that drives differently.
 */
#include "vehicles/VehicleSystem.h"

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/Transform.h"
#include "vehicles/VehicleKindStates.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleRaceStates.h"

namespace {
constexpr float kBoosterSeconds = 3.0f;  // game time
constexpr float kLiftRate = 3.0f;        // per second, toward the target vertical speed
}  // namespace

void VehicleSystem::OnEnable() {
    // These subscriptions hold this object's address, so OnDisable has to remove the same two
    // handlers.
    EventManager::SetVariable.Add(this, &VehicleSystem::SetVariable);
    EventManager::VehicleStartRace.Add(this, &VehicleSystem::VehicleStartRace);
}

void VehicleSystem::OnDisable() {
    EventManager::SetVariable.Remove(this, &VehicleSystem::SetVariable);
    EventManager::VehicleStartRace.Remove(this, &VehicleSystem::VehicleStartRace);
}

void VehicleSystem::SetVariable(GameManager* gm) {
    levelManager = gm ? gm->levelManager : engine::Ref<LevelManager>();
    // The lane is wherever the racer stands now, so it must already be placed when this event
    // arrives.
    posX = GetTransform().Position().x;
    SetVehcileState(true, true, true);
    std::vector<VehicleType> kinds;
    if (LevelManager* level = levelManager.Get())
        kinds = level->optimalTypes;
    else
        engine::Log::Error("racer '" + Name() + "': no level manager to say which kinds to build");
    // Entered even when the kind list is empty; entry then builds nothing and vehicleObjects keeps
    // just its authored entries. The models are built from the state's OnStateEnter, which calls
    // BuildVehicleObjects.
    SetState(std::make_shared<Vehicle_SetVariable>(*this, std::move(kinds)));
}

void VehicleSystem::VehicleStartRace() { startRace = true; }

// Appends to vehicleObjects without checking for duplicates. A kind listed twice gets two models,
// and GetVehicleObject returns the first.
void VehicleSystem::BuildVehicleObjects(const std::vector<VehicleType>& kinds) {
    for (VehicleType kind : kinds) {
        const engine::Prefab* prefab = GetVehiclePrefab(kind);
        if (!prefab || !prefab->Valid()) {
            engine::Log::Error("racer '" + Name() + "': no model template for kind '" + std::string(ToString(kind)) +
                               "'; that kind shows nothing");
            continue;
        }
        engine::GameObject* model = prefab->Instantiate(parentVehicles.Get());
        model->GetTransform().SetLocalRotation(engine::Quat::Identity());
        model->GetTransform().SetLocalPosition(engine::Vec3::Zero());
        auto* vehicleObject = model->GetComponent<VehicleObject>();
        if (!vehicleObject) {
            engine::Log::Error("racer '" + Name() + "': model template '" + prefab->Name() +
                               "' has no VehicleObject on its root; skipped");
            // The instance is already in the scene under parentVehicles, so skipping it without
            // this would leave a visible model nobody controls.
            engine::World::Current().Destroy(model);
            continue;
        }
        // Built hidden: the kind switch shows exactly one model.
        vehicleObject->SetMeshActive(false);
        vehicleObjects.emplace_back(vehicleObject);
    }
}

void VehicleSystem::SetVehicle(VehicleType newVehicleType) {
    Platform* platform = currentPlatform.Get();
    if (!platform || newVehicleType == currentVehicleType) return;
    // Taken before the switch because the kind state reads this row in its ticks.
    // currentVehicleType is not written here, so it still names the old kind at this point.
    currentPlatformData = platform->GetPlatformData(newVehicleType);
    switch (newVehicleType) {
        case VehicleType::Motorcycle: Motorcycle(); break;
        case VehicleType::SUV: SUV(); break;
        case VehicleType::SpeedBoat: SpeedBoat(); break;
        case VehicleType::Glider: Glider(); break;
        case VehicleType::ATV: ATV(); break;
        case VehicleType::Formula1: Formula1(); break;
        case VehicleType::Tractor: Tractor(); break;
        case VehicleType::Snowmobile: Snowmobile(); break;
        case VehicleType::LawnMower: LawnMower(); break;
        case VehicleType::Tram: Tram(); break;
        case VehicleType::MineCart: MineCart(); break;
        case VehicleType::Zamboni: Zamboni(); break;
        case VehicleType::Null: break;
    }
}

void VehicleSystem::SetPlatform(Platform* newPlatform) {
    // Ignoring a platform without rows leaves the previous platform and its row in force.
    if (!newPlatform || newPlatform->GetPlatformCount() == 0) return;
    currentPlatform = newPlatform;
    // A continuable platform becomes the current one but leaves roadPlatform at the last one that
    // was not.
    if (!newPlatform->IsContinuable()) roadPlatform = newPlatform;
    // The old pointer leads into the previous platform's table, so it has to be looked up again
    // with every platform change. It may become null when the new platform has no row for this
    // kind.
    currentPlatformData = newPlatform->GetPlatformData(currentVehicleType);
}

void VehicleSystem::Stop(float brakePowerValue) {
    // Set before the state is entered; Vehicle_Stop reads it from here on every tick, so a later
    // call changes the rate.
    brakePower = brakePowerValue;
    SetState(std::make_shared<Vehicle_Stop>(*this));
}

void VehicleSystem::SetMove(float speed) { SetState(std::make_shared<Vehicle_SetMove>(*this, speed)); }

void VehicleSystem::Fall() { SetState(std::make_shared<Vehicle_Fall>(*this)); }

// Each of these calls makes a new state object, so nothing stored in a state carries over from the
// last time that kind was driven.
void VehicleSystem::Motorcycle() { SetState(std::make_shared<Vehicle_Motorcycle>(*this)); }
void VehicleSystem::SUV() { SetState(std::make_shared<Vehicle_SUV>(*this)); }
void VehicleSystem::SpeedBoat() { SetState(std::make_shared<Vehicle_SpeedBoat>(*this)); }
void VehicleSystem::Glider() { SetState(std::make_shared<Vehicle_Glider>(*this)); }
void VehicleSystem::ATV() { SetState(std::make_shared<Vehicle_ATV>(*this)); }
void VehicleSystem::Formula1() { SetState(std::make_shared<Vehicle_Formula1>(*this)); }
void VehicleSystem::Tractor() { SetState(std::make_shared<Vehicle_Tractor>(*this)); }
void VehicleSystem::Snowmobile() { SetState(std::make_shared<Vehicle_Snowmobil>(*this)); }
void VehicleSystem::LawnMower() { SetState(std::make_shared<Vehicle_LawnMower>(*this)); }
void VehicleSystem::Tram() { SetState(std::make_shared<Vehicle_Tram>(*this)); }
void VehicleSystem::MineCart() { SetState(std::make_shared<Vehicle_MineCart>(*this)); }
void VehicleSystem::Zamboni() { SetState(std::make_shared<Vehicle_Zamboni>(*this)); }

// Replaces all three flags together, so a caller has to pass the ones it wants kept as well.
// Braking, for example, passes false, true, false: velocity is still applied while the speed model
// rests.
void VehicleSystem::SetVehcileState(bool stabilizer, bool velocityCalculate, bool speedCalculate) {
    _stabilizer = stabilizer;
    _velocityCalculate = velocityCalculate;
    _speedCalculate = speedCalculate;
}

// Entries whose object is gone are passed over. Authored entries stand ahead of the built models,
// so one of the same kind wins.
VehicleObject* VehicleSystem::GetVehicleObject(VehicleType vehicleType) const {
    for (const engine::Ref<VehicleObject>& entry : vehicleObjects)
        if (VehicleObject* vehicleObject = entry.Get(); vehicleObject && vehicleObject->vehicleType == vehicleType)
            return vehicleObject;
    return nullptr;
}

// The result points into vehiclePrefabs and holds until that vector is changed.
const engine::Prefab* VehicleSystem::GetVehiclePrefab(VehicleType vehicleType) const {
    for (const VehiclePrefab& entry : vehiclePrefabs)
        if (entry.vehicleType == vehicleType) return &entry.prefab;
    return nullptr;
}

void VehicleSystem::PushUp(float liftingForce) {
    const float dt = engine::Time::FrameTime();
    engine::Transform& node = GetTransform();
    // The step time is the blend factor, so a 0.02 s step removes about 2% of the remaining tilt.
    node.SetRotation(engine::Lerp(node.Rotation(), engine::Quat::Identity(), dt));
    if (engine::Rigidbody* body = rb.Get()) {
        const engine::Vec3 v = body->Velocity();
        // Moves part of the way to the target and leaves x and z alone. From 0 toward 5 with a
        // 0.02 s step the factor is 0.06, giving 0.3 and then 0.582. The clamp stops a step longer
        // than a third of a second from overshooting.
        body->SetVelocity({v.x, v.y + (liftingForce - v.y) * engine::Clamp01(kLiftRate * dt), v.z});
    }
}

engine::Sequence VehicleSystem::f_Booster() {
    co_await engine::WaitSeconds(kBoosterSeconds);
    if (engine::GameObject* fx = boosterFX.Get()) fx->SetActive(false);
}

void VehicleSystem::BoosterEffect() {
    if (engine::GameObject* fx = boosterFX.Get()) fx->SetActive(true);
    // An earlier countdown would otherwise hide the effect too soon: calls at 0 s and 2 s keep it
    // visible until 5 s, not 3 s.
    if (cor_Booster.IsRunning()) StopSequence(cor_Booster);
    cor_Booster = StartSequence(f_Booster());
}

void VehicleSystem::ContinuousGame() {
    // The switch comes first because leaving the old state can change the flags, as Vehicle_Fall
    // does on exit.
    if (Platform* platform = currentPlatform.Get()) SetVehicle(platform->optimalType);
    // Set whether or not the switch took place. Vehicle_Stop and Vehicle_SetMove turn flags off on
    // entry and do not restore them on exit, so driving on depends on this line.
    SetVehcileState(true, true, true);
}
