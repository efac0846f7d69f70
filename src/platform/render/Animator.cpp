#include "platform/render/Animator.h"

#include "platform/log/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Animator::SetInteger(std::string_view name, int value) {
    auto it = integers.find(name);
    if (it == integers.end()) {
        Log::Error("animator on '" + Name() + "' has no integer parameter '" + std::string(name) + "'");
        return;
    }
    it->second = value;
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
    stateTime = 0.0f;
}

void Animator::OnFrame() { stateTime += Time::FrameTime() * speed; }

}  // namespace engine
