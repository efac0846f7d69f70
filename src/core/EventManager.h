#pragma once

#include <cstdint>
#include <vector>

#include "core/Event.h"

class GameManager;
class Platform;
enum class VehicleType : int32_t;
enum class InternetStatus : int32_t;
namespace engine {
class Transform;
}

/// The game's bus: one process-wide event per moment of a level that components talk about.
/// Components add their handlers when enabled and remove the same ones when disabled, so a
/// scene change leaves no handler of a destroyed component behind. Nothing here is reset.
class EventManager {
public:
    EventManager() = delete;

    /// The scene's references, handed out once per level scene; AwakeGame and StartGame follow a
    /// frame apart each.
    static Event<GameManager*> SetVariable;
    static Event<> AwakeGame;
    static Event<> StartGame;
    static Event<> WinGame;
    static Event<> LoseGame;
    /// Both racers carry on after a rewarded continue.
    static Event<> ContinuousGame;

    static Event<> CameraMoveNextPoint;
    static Event<engine::Transform*> CameraMoveManuelPos;
    static Event<> CameraMoveCompleted;
    /// The zoom step: perfect count + 2.
    static Event<float> CameraZoomInOut;
    static Event<> CameraShopPosition;
    static Event<> CameraGamePosition;

    /// Start kind, start platform, the level's list of optimal kinds.
    static Event<VehicleType, Platform*, const std::vector<VehicleType>&> VehicleStart;
    static Event<> VehicleStartRace;
    static Event<VehicleType> VehicleChange;
    static Event<Platform*> VehicleSetPlatform;
    /// The player's speed multiplier.
    static Event<float> VehicleSetSpeedMultiple;
    static Event<> VehicleFall;
    static Event<VehicleType> AIVehicleChange;
    static Event<Platform*> AIVehicleSetPlatform;
    static Event<> AllButtonUnselected;

    static Event<> LevelManagerWin;
    static Event<> LevelManagerLose;
    static Event<> PerfectManagerAdd;
    static Event<> PerfectManagerClear;
    static Event<> PerfectManagerPerfectReduce;
    static Event<> PerfectManagerPerfectlyDone;
    static Event<> PerfectEnter;
    static Event<> PerfectExit;

    static Event<> ShopAttentionSolve;
    static Event<> Ads_GameStart;
    static Event<> Ads_GamePause;
    static Event<InternetStatus> InternetStatusChanged;
};
