#pragma once

#include "platform/scene/Behaviour.h"

/// The global gate against double taps: an action that opens or closes a screen checks the gate,
/// closes it for a moment and proceeds; a tap while it is closed is dropped. One instance, placed
/// in the first scene, lives for the whole run.
class InputController : public engine::Behaviour {
public:
    /// The first instance created; null when none lives.
    static InputController* Instance;

    ~InputController() override;

    /// True while input is accepted. Starts true.
    bool IsInputAvailable() const { return isInputAvailable; }

    void DisableInput();
    void EnableInput();
    /// Closes the gate and opens it again after `delay` seconds of game time (frozen time holds
    /// it closed). An earlier pending reopening still happens at its own time.
    void EnableInputAfterDelay(float delay);

protected:
    /// Takes the Instance slot if it is free, and keeps its object across scene loads.
    void OnCreate() override;

private:
    bool isInputAvailable = true;
};
