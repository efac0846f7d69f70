#pragma once

#include <vector>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class GameManager;
class Platform;
class VehicleController;
class VehicleSystem;

/// The opponent: drives the same simulation as the player and picks its own kinds. On every new
/// platform it first drives some other kind and, after its reaction time `mind`, the platform's
/// optimal kind; it also grows 0.05 faster per platform entered.
class AIVehicleController : public engine::Behaviour {
public:
    engine::Ref<VehicleSystem> vehicle;
    /// Reaction time in seconds, from the game's progress at set-up.
    float mind = 0.3f;
    /// While false, kind and platform changes are ignored and the decision loop ends.
    bool aiControl = false;
    /// Set on every platform entry, consumed by the decision loop.
    bool changePlatform = false;
    /// Seconds, the decision loop's running wait.
    float waitTime = 0.0f;
    /// The kinds it may pick from: the level manager's own list (not a copy; not owned, so the list
    /// handed to VehicleStart must live as long as the level). Null or empty: no wrong picks.
    const std::vector<VehicleType>* optimalType = nullptr;
    engine::SequenceHandle cor_aiControl;
    /// The player's controller, to line up beside it on a continue.
    engine::Ref<VehicleController> vehicleController;
    bool startRace = false;

    /// 1.2 s at loop 0 falling linearly to 0.48 s at loop 16 and beyond.
    static float ReactionTime(int levelLoop);

    void SetVariable(GameManager* gm);
    /// Takes the list, the start platform and the start kind, opens the racer's name tag, then
    /// (re)starts the decision loop.
    void VehicleStart(VehicleType vt, Platform* p, const std::vector<VehicleType>& ot);
    void AIVehicleChange(VehicleType type);
    void AISetPlatform(Platform* platform);
    void VehicleStop();
    void ContinuousGame();
    void StartRace();
    /// A fresh decision loop (after the object was re-activated, which ends running sequences); a
    /// loop still running is stopped first, so there is never more than one.
    void RestartAI();
    void SetOptimalTypes(const std::vector<VehicleType>* types) { optimalType = types; }
    const std::vector<VehicleType>* GetOptimalTypes() const { return optimalType; }

    /// The decision loop: wrong pick, wait for the start, reaction wait, right pick, hold; again.
    engine::Sequence f_AIControl();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The optimal kind of the platform under the racer; `Null` without one.
    VehicleType PlatformOptimalType() const;
    /// Raises a kind from `optimalType` that does not suit the platform, drawn uniformly; nothing
    /// when the list is empty or every entry suits it (the racer keeps its kind).
    void WrongPick();
};
