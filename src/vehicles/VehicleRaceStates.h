#pragma once

#include <vector>

#include "track/PlatformData.h"
#include "vehicles/VehicleSystemState.h"

/// Set-up: builds one kind model per level kind on entry and stays current, without ticks,
/// until the first kind switch.
class Vehicle_SetVariable final : public VehicleSystemState {
public:
    Vehicle_SetVariable(VehicleSystem& control, std::vector<VehicleType> kinds)
        : VehicleSystemState(control), kinds(std::move(kinds)) {}
    void OnStateEnter() override;

private:
    std::vector<VehicleType> kinds;
};

/// Braking, each frame: the speed decays at `brakePower` per second (toward 0, never below); the
/// speed model is off so it does not undo the braking, and the stabiliser and lane lock are off.
/// Entry resets the speed multiplier to 1.
class Vehicle_Stop final : public VehicleSystemState {
public:
    explicit Vehicle_Stop(VehicleSystem& control) : VehicleSystemState(control) {}
    void OnStateEnter() override;
    void OnStateExit() override;
    void Tick() override;
};

/// Scripted roll along the end road, each frame: the current platform row's speed is overwritten
/// with `_speed` on entry (so every racer reading that row sees it), and the speed model pulls
/// toward it times the multiplier. Without a row for the current kind the state pulls toward its
/// own row of `_speed`, so the racer neither holds a stale speed nor grows without bound.
class Vehicle_SetMove final : public VehicleSystemState {
public:
    Vehicle_SetMove(VehicleSystem& control, float speed) : VehicleSystemState(control), _speed(speed) {}
    void OnStateEnter() override;
    void OnStateExit() override;
    void Tick() override;

    float _speed;

private:
    PlatformData fallbackRow;
    PlatformData* row = nullptr;
};

/// Tilts the racer nose-down to Euler (45, 0, 0) over 3 s; no ticks. Exit kills every tween on
/// the racer's node and turns all three control flags back on.
class Vehicle_Fall final : public VehicleSystemState {
public:
    explicit Vehicle_Fall(VehicleSystem& control) : VehicleSystemState(control) {}
    void OnStateEnter() override;
    void OnStateExit() override;
};
