/*
 * Holds one open-or-closed flag behind a shared instance; a timed closing shuts it at once and
 * leaves the reopening to a delayed call of EnableInput.
 */
#include "core/InputController.h"

#include "platform/runtime/World.h"

InputController* InputController::Instance = nullptr;

InputController::~InputController() {
    // A second instance never took the slot, so its end must not empty it for the first.
    if (Instance == this) Instance = nullptr;
}

void InputController::OnCreate() {
    if (!Instance) Instance = this;
    GetWorld().KeepAcrossLoads(GetGameObject());
}

void InputController::DisableInput() { isInputAvailable = false; }

void InputController::EnableInput() { isInputAvailable = true; }

void InputController::EnableInputAfterDelay(float delay) {
    isInputAvailable = false;
    Invoke(&InputController::EnableInput, delay);
}
