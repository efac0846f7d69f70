/*
 * Starts states when an integer parameter is set to a matching value, and works out their play
 * time from game time on request. Play time is a folded part, heldTime, plus the running stretch
 * since runningSince at the current speed. Whatever ends or rescales that stretch folds it in
 * first.
 */
#include "platform/render/Animator.h"

#include "platform/log/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Animator::SetInteger(std::string_view name, int value) {
    auto it = integers.find(name);
    if (it == integers.end()) {
        Log::Error("animator on '" + Name() + "' has no integer parameter '" + std::string(name) + "'");
        return;
    }
    it->second = value;
    // The stored value isn't compared with the old one, so setting it again restarts the state.
    // The first matching transition in added order wins.
    for (const Transition& t : transitions)
        if (t.parameter == name && t.value == value) {
            Play(t.state);
            break;
        }
}

int Animator::GetInteger(std::string_view name) const {
    auto it = integers.find(name);
    if (it == integers.end()) {
        Log::Error("animator on '" + Name() + "' has no integer parameter '" + std::string(name) + "'");
        return 0;
    }
    return it->second;
}

void Animator::AddIntegerTransition(std::string parameter, int value, std::string stateName) {
    transitions.push_back({std::move(parameter), value, std::move(stateName)});
}

void Animator::Play(std::string stateName) {
    state = std::move(stateName);
    heldTime = 0.0f;
    if (runningSince >= 0.0) runningSince = Now();
}

void Animator::SetSpeed(float value) {
    // Fold at the old speed first: 2 s at speed 1, then 2 s at 0.5, reads 3.
    Hold(runningSince >= 0.0);
    speed = value > 0.0f ? value : 0.0f;
}

double Animator::Now() const { return GetWorld().GetTime().gameTime; }

float Animator::StateTime() const {
    if (runningSince < 0.0) return heldTime;
    return heldTime + static_cast<float>((Now() - runningSince) * speed);
}

void Animator::Hold(bool running) {
    // StateTime() needs the old runningSince, so this comes before the overwrite.
    heldTime = StateTime();
    runningSince = running ? Now() : -1.0;
}

void Animator::OnEnable() { Hold(true); }
void Animator::OnDisable() { Hold(false); }

}  // namespace engine
