/*
 * Turns game events into calls on the scene's racer. While enabled, it forwards vehicle changes,
 * platforms, falls, speed and boosts, and picks how the racer brakes or rolls on at a win or loss.
 * The start event is split into two further events, which come back to this controller through its
 * own subscriptions. Handlers do nothing to a racer that is absent. Separately, each controller is
 * listed from construction to destruction, so that FindIn can find one without searching the
 * world.
 */
#include "vehicles/VehicleController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "track/Platform.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace {
constexpr float kMaxSpeedMultiple = 2.0f;
constexpr float kLossBrakePower = 1.0f;
constexpr float kWinBrakePower = 3.0f;
constexpr float kBonusRollSpeed = 10.0f;   // units/s along the end road, before the multiplier
constexpr float kContinueHeight = 2.0f;    // above the platform's origin

/// Every VehicleController alive, in any world: a scene has one, so a lookup reads a list of one.
std::vector<VehicleController*>& Instances() {
    // A function-local static is built at first use, so the list exists before the first
    // constructor adds to it, whatever the order of static initialisation.
    static std::vector<VehicleController*> instances;
    return instances;
}
}  // namespace

VehicleController::VehicleController() { Instances().push_back(this); }

// The list holds raw pointers, so an entry must leave with its object. Disabling does not remove
// it; FindIn filters instead.
VehicleController::~VehicleController() { std::erase(Instances(), this); }

// Returns null when no controller in this world has an active object. A single match is returned
// directly, and a second one hands the choice to the world.
VehicleController* VehicleController::FindIn(const engine::World& world) {
    VehicleController* found = nullptr;
    for (VehicleController* c : Instances()) {
        if (&c->GetWorld() != &world || !c->GetGameObject().ActiveInHierarchy()) continue;
        // Which of two comes first is the world's object order: ask the world itself.
        if (found) return world.FindFirst<VehicleController>();
        found = c;
    }
    return found;
}

// Each Add needs a Remove in OnDisable with the same event and method; a listener left over would
// still be called while disabled, and added again at the next enabling.
void VehicleController::OnEnable() {
    EventManager::VehicleStart.Add(this, &VehicleController::VehicleStart);
    EventManager::ContinuousGame.Add(this, &VehicleController::ContinuousGame);
    EventManager::VehicleChange.Add(this, &VehicleController::VehicleChange);
    EventManager::VehicleSetPlatform.Add(this, &VehicleController::SetPlatform);
    EventManager::VehicleFall.Add(this, &VehicleController::VehicleFall);
    EventManager::VehicleSetSpeedMultiple.Add(this, &VehicleController::SetSpeedMultiple);
    EventManager::LevelManagerLose.Add(this, &VehicleController::VehicleStop);
    EventManager::LevelManagerWin.Add(this, &VehicleController::PerfectPlatfromStart);
    EventManager::PerfectManagerAdd.Add(this, &VehicleController::BoosterEffect);
    EventManager::PerfectManagerPerfectlyDone.Add(this, &VehicleController::PerfectlyVehicleStop);
}

void VehicleController::OnDisable() {
    EventManager::VehicleStart.Remove(this, &VehicleController::VehicleStart);
    EventManager::ContinuousGame.Remove(this, &VehicleController::ContinuousGame);
    EventManager::VehicleChange.Remove(this, &VehicleController::VehicleChange);
    EventManager::VehicleSetPlatform.Remove(this, &VehicleController::SetPlatform);
    EventManager::VehicleFall.Remove(this, &VehicleController::VehicleFall);
    EventManager::VehicleSetSpeedMultiple.Remove(this, &VehicleController::SetSpeedMultiple);
    EventManager::LevelManagerLose.Remove(this, &VehicleController::VehicleStop);
    EventManager::LevelManagerWin.Remove(this, &VehicleController::PerfectPlatfromStart);
    EventManager::PerfectManagerAdd.Remove(this, &VehicleController::BoosterEffect);
    EventManager::PerfectManagerPerfectlyDone.Remove(this, &VehicleController::PerfectlyVehicleStop);
}

void VehicleController::VehicleStart(VehicleType vt, Platform* p, const std::vector<VehicleType>& /*ot*/) {
    // The platform goes first, so the racer has been given p by the time its new type arrives.
    // Both are raised as events rather than called directly, so other listeners hear them too.
    EventManager::VehicleSetPlatform.Raise(p);
    EventManager::VehicleChange.Raise(vt);
}

// Keeps the racer's x and takes height and z from its road platform: a racer at x = 0.5 with a
// platform at (0, 1, 50) gives (0.5, 3, 50). Without a platform it is the racer's own position,
// and without a racer this controller's. It moves nothing itself, so it can be asked beforehand.
engine::Vec3 VehicleController::ContinuePosition() const {
    const VehicleSystem* racer = vehicle.Get();
    if (!racer) return GetTransform().Position();
    const engine::Vec3 now = racer->GetTransform().Position();
    // A racer that lost at the finish rolled on into it: the race resumes on the track before it.
    const Platform* platform = racer->roadPlatform.Get();
    if (!platform) return now;
    const engine::Vec3 at = platform->GetTransform().Position();
    return {now.x, at.y + kContinueHeight, at.z};
}

// Puts the racer back on the road with its speed cleared, then lets it resume. The racer's own
// ContinuousGame comes last, so that it starts from the state reset here.
void VehicleController::ContinuousGame() {
    VehicleSystem* racer = vehicle.Get();
    if (!racer) return;
    racer->speedMultiple = 1.0f;
    racer->currentSpeed = 0.0f;
    racer->GetTransform().SetPosition(ContinuePosition());
    // The current platform may be a later one than the road platform the racer was just moved to,
    // so it is set to match.
    if (Platform* road = racer->roadPlatform.Get()) racer->SetPlatform(road);
    // The mesh is looked up by the current type, so it must be hidden before the type is cleared
    // below; afterwards the lookup would no longer name the vehicle on show.
    if (VehicleObject* shown = racer->GetVehicleObject(racer->currentVehicleType)) shown->SetMeshActive(false);
    racer->currentVehicleType = VehicleType::Null;
    racer->ContinuousGame();
}

void VehicleController::VehicleChange(VehicleType type) {
    // Requested before the racer is looked up, so it happens even without one.
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Soft);
    if (VehicleSystem* racer = vehicle.Get()) racer->SetVehicle(type);
}

void VehicleController::SetPlatform(Platform* platform) {
    if (VehicleSystem* racer = vehicle.Get()) racer->SetPlatform(platform);
}

void VehicleController::VehicleFall() {
    if (VehicleSystem* racer = vehicle.Get()) racer->Fall();
}

void VehicleController::SetSpeedMultiple(float value) {
    // Keeps the multiplier in 0..2: 2.7 becomes 2 and -1 becomes 0.
    if (VehicleSystem* racer = vehicle.Get()) racer->speedMultiple = std::clamp(value, 0.0f, kMaxSpeedMultiple);
}

void VehicleController::VehicleStop() {
    if (VehicleSystem* racer = vehicle.Get()) racer->Stop(kLossBrakePower);
}

void VehicleController::PerfectPlatfromStart() {
    VehicleSystem* racer = vehicle.Get();
    if (!racer) return;
    // Exactly 1, the value ContinuousGame also sets, means no bonus roll, and the racer brakes at
    // once. Any other multiplier, 0.5 as well as 2, takes the roll. The comparison is exact, so a
    // value a rounding error away from 1 would roll too.
    if (racer->speedMultiple == 1.0f)
        racer->Stop(kWinBrakePower);
    else
        racer->SetMove(kBonusRollSpeed);
}

void VehicleController::BoosterEffect() {
    if (VehicleSystem* racer = vehicle.Get()) racer->BoosterEffect();
}

// Brakes with the win power when the perfect manager reports it is done, which also covers a racer
// PerfectPlatfromStart had set rolling.
void VehicleController::PerfectlyVehicleStop() {
    if (VehicleSystem* racer = vehicle.Get()) racer->Stop(kWinBrakePower);
}
