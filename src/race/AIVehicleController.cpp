/*
 * Drives the opponent's vehicle by alternating wrong and right vehicle kinds, so that it seems to
 * need time to react. Events set the racer up, move it to platforms, stop it and continue it,
 * while one coroutine, f_AIControl, makes the picks. The two sides meet in shared flags: aiControl
 * keeps the loop and the change handlers active, startRace releases the first wait, and
 * changePlatform cuts a wait short. Picks are raised as AIVehicleChange events, which this class
 * also handles to change the racer's vehicle.
 */
#include "race/AIVehicleController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/math/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "race/VehicleName.h"
#include "track/Platform.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

namespace {
constexpr float kSlowestReaction = 1.2f;      // seconds, at level loop 0
constexpr float kReactionGain = 0.72f;        // seconds taken off over the first kLoopsToFastest loops
constexpr float kLoopsToFastest = 16.0f;
constexpr float kFirstDecisionDelay = 0.5f;   // game seconds after the level start
constexpr float kHoldSeconds = 2.0f;          // on the right kind before the next wrong pick
constexpr float kSpeedGainPerPlatform = 0.05f;
constexpr float kContinueSpeedMultiple = 0.9f;
constexpr float kStopBrakePower = 1.0f;
}  // namespace

// Falls in a straight line and then stays flat: 1.2 s at loop 0, 0.84 s at loop 8, 0.48 s from
// loop 16 on. A negative loop counts as the slowest.
float AIVehicleController::ReactionTime(int levelLoop) {
    const float t = static_cast<float>(levelLoop) / kLoopsToFastest;
    if (t < 0.0f) return kSlowestReaction;
    return kSlowestReaction - kReactionGain * std::min(t, 1.0f);
}

// Every handler added here needs its matching Remove in OnDisable.
void AIVehicleController::OnEnable() {
    EventManager::SetVariable.Add(this, &AIVehicleController::SetVariable);
    EventManager::ContinuousGame.Add(this, &AIVehicleController::ContinuousGame);
    EventManager::VehicleStart.Add(this, &AIVehicleController::VehicleStart);
    EventManager::AIVehicleChange.Add(this, &AIVehicleController::AIVehicleChange);
    EventManager::AIVehicleSetPlatform.Add(this, &AIVehicleController::AISetPlatform);
    EventManager::LevelManagerWin.Add(this, &AIVehicleController::VehicleStop);
    EventManager::LevelManagerLose.Add(this, &AIVehicleController::VehicleStop);
    EventManager::VehicleStartRace.Add(this, &AIVehicleController::StartRace);
}

void AIVehicleController::OnDisable() {
    EventManager::SetVariable.Remove(this, &AIVehicleController::SetVariable);
    EventManager::ContinuousGame.Remove(this, &AIVehicleController::ContinuousGame);
    EventManager::VehicleStart.Remove(this, &AIVehicleController::VehicleStart);
    EventManager::AIVehicleChange.Remove(this, &AIVehicleController::AIVehicleChange);
    EventManager::AIVehicleSetPlatform.Remove(this, &AIVehicleController::AISetPlatform);
    EventManager::LevelManagerWin.Remove(this, &AIVehicleController::VehicleStop);
    EventManager::LevelManagerLose.Remove(this, &AIVehicleController::VehicleStop);
    EventManager::VehicleStartRace.Remove(this, &AIVehicleController::StartRace);
}

void AIVehicleController::SetVariable(GameManager* gm) {
    vehicleController = gm ? gm->player : engine::Ref<VehicleController>();
    aiControl = true;
    // Without a manager or game data the level loop counts as 0, the slowest reaction.
    mind = ReactionTime(gm && gm->gameData ? gm->gameData->levelLoop : 0);
}

// Needs aiControl set beforehand, or this object's own handlers ignore the two events raised here.
// Only the address of the list is kept, so the list must outlive the loop that picks from it.
void AIVehicleController::VehicleStart(VehicleType vt, Platform* p, const std::vector<VehicleType>& ot) {
    optimalType = &ot;
    EventManager::AIVehicleSetPlatform.Raise(p);
    EventManager::AIVehicleChange.Raise(vt);
    // The opponent reads as another player: its tag shows a name from the start on.
    if (VehicleSystem* racer = vehicle.Get())
        if (VehicleName* tag = racer->vehicleName.Get()) tag->PanelOpen();
    RestartAI();
}

void AIVehicleController::AIVehicleChange(VehicleType type) {
    if (!aiControl) return;
    if (VehicleSystem* racer = vehicle.Get()) racer->SetVehicle(type);
}

void AIVehicleController::AISetPlatform(Platform* platform) {
    if (!aiControl) return;
    VehicleSystem* racer = vehicle.Get();
    // Adds up with each platform, the starting one included: after a continue at 0.9, two
    // platforms bring it to 1.0.
    if (racer) racer->speedMultiple += kSpeedGainPerPlatform;
    changePlatform = true;
    if (racer) racer->SetPlatform(platform);
}

void AIVehicleController::VehicleStop() {
    // The loop is not stopped here but ends when it next tests aiControl. A pick it raises before
    // then is ignored by AIVehicleChange.
    aiControl = false;
    VehicleSystem* racer = vehicle.Get();
    if (!racer) return;
    racer->currentSpeed = 0.0f;
    racer->speedMultiple = 1.0f;
    racer->Stop(kStopBrakePower);
}

void AIVehicleController::ContinuousGame() {
    VehicleSystem* racer = vehicle.Get();
    if (racer) {
        racer->speedMultiple = kContinueSpeedMultiple;
        racer->currentSpeed = 0.0f;
    }
    if (const VehicleController* player = vehicleController.Get()) {
        engine::Transform& node = GetTransform();
        // Where the player is put, not where it stands: the two handlers may run in either order.
        const engine::Vec3 beside = player->ContinuePosition();
        // Keeps its own x, so it comes back level with the player but on its own side of the
        // track.
        node.SetPosition({node.Position().x, beside.y, beside.z});
    }
    // Must be set again after VehicleStop, or the new loop would end at its first test.
    aiControl = true;
    RestartAI();
    if (racer) racer->ContinuousGame();
}

// Releases f_AIControl, which holds after its first pick until this is set.
void AIVehicleController::StartRace() { startRace = true; }

void AIVehicleController::RestartAI() {
    // One loop at a time: a second one would make twice the picks.
    if (cor_aiControl.IsRunning()) StopSequence(cor_aiControl);
    cor_aiControl = StartSequence(f_AIControl());
}

// Null when there is no racer or it has no platform; the loop then skips the right pick.
VehicleType AIVehicleController::PlatformOptimalType() const {
    const VehicleSystem* racer = vehicle.Get();
    const Platform* platform = racer ? racer->currentPlatform.Get() : nullptr;
    return platform ? platform->optimalType : VehicleType::Null;
}

void AIVehicleController::WrongPick() {
    if (!optimalType || optimalType->empty()) return;
    const std::vector<VehicleType>& kinds = *optimalType;
    const VehicleType right = PlatformOptimalType();
    // Nothing to draw when every kind suits the platform: it stays on its current kind.
    if (std::all_of(kinds.begin(), kinds.end(), [right](VehicleType k) { return k == right; })) return;
    const int count = static_cast<int>(kinds.size());
    // Draws again until the kind differs from the right one, which the check above guarantees can
    // happen. With kinds A, B, A and A right, only index 1 ends the search.
    int index = engine::Random::Range(0, count);
    while (kinds[static_cast<size_t>(index)] == right) index = engine::Random::Range(0, count);
    EventManager::AIVehicleChange.Raise(kinds[static_cast<size_t>(index)]);
}

// Each pass makes a wrong pick, waits out the reaction time, makes the right pick and holds it. At
// level loop 16, with no platform change, that is about 0.48 s wrong and 2 s right.
engine::Sequence AIVehicleController::f_AIControl() {
    co_await engine::WaitSeconds(kFirstDecisionDelay);
    while (aiControl) {
        WrongPick();
        while (!startRace) co_await engine::NextFrame();

        waitTime = 0.0f;
        // A platform change pushes waitTime past the limit, so the wait ends after one more frame.
        // A change flagged before the wait began, as VehicleStart does, counts too.
        while (waitTime < mind) {
            waitTime += engine::Time::FrameTime();
            if (changePlatform) {
                changePlatform = false;
                waitTime = mind + 1.0f;
            }
            co_await engine::NextFrame();
        }

        // Read after the wait, so the pick suits the platform the racer is on now.
        if (PlatformOptimalType() != VehicleType::Null) EventManager::AIVehicleChange.Raise(PlatformOptimalType());

        waitTime = 0.0f;
        // A new platform ends the hold early. The flag is cleared here, so the next reaction wait
        // runs its full length unless yet another platform comes.
        while (waitTime < kHoldSeconds) {
            waitTime += engine::Time::FrameTime();
            if (changePlatform) {
                waitTime = kHoldSeconds + 1.0f;
                changePlatform = false;
            }
            co_await engine::NextFrame();
        }
    }
}
