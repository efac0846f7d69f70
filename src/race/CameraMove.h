#pragma once

#include "platform/scene/GameObject.h"  // State.h needs it complete
#include "core/State.h"

class CameraManager;

/// Base of the camera rig's states: each drives one CameraManager, on whose object it sits.
class CameraManagerState : public State {
public:
    explicit CameraManagerState(CameraManager& manager);

protected:
    CameraManager* manager;
};

/// Following the player's racer for the rest of the level. Entry (on a wide screen) pitches the
/// camera node to CameraManager::kWideRacePitch, keeping its yaw and roll, and switches the
/// rig's physics-step tick on; exit switches it off.
class CameraMove final : public CameraManagerState {
public:
    explicit CameraMove(CameraManager& manager) : CameraManagerState(manager) {}

    void TickFixed() override;
    void OnStateEnter() override;
    void OnStateExit() override;
};
