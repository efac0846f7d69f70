#include "core/StatedBehaviour.h"

#include "platform/scene/GameObject.h"

void StatedBehaviour::SetState(std::shared_ptr<State> state) {
    // Held here so that the old state survives its own exit, whatever the exit does.
    std::shared_ptr<State> old = currentState;
    if (old) old->OnStateExit();
    currentState = state;
    if (state) state->OnStateEnter();
}

void StatedBehaviour::SetState(const std::shared_ptr<State>& fieldState, const std::shared_ptr<State>& state) {
    if (fieldState) fieldState->OnStateExit();
    if (state) state->OnStateEnter();
}

void StatedBehaviour::CancelAllUpdates() {
    runFixedUpdate = false;
    runUpdate = false;
    runLateUpdate = false;
}

void StatedBehaviour::OnStart() { objName = GetGameObject().Name(); }

// Each tick reads its flag and the current state at the moment of the call; a transition made
// inside a tick counts from the next callback.
void StatedBehaviour::OnPhysicsStep() {
    if (!runFixedUpdate) return;
    if (std::shared_ptr<State> s = currentState) s->TickFixed();
}

void StatedBehaviour::OnFrame() {
    if (!runUpdate) return;
    if (std::shared_ptr<State> s = currentState) s->Tick();
}

void StatedBehaviour::OnAfterFrame() {
    if (!runLateUpdate) return;
    if (std::shared_ptr<State> s = currentState) s->TickLate();
}
