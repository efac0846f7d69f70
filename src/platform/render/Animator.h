#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Behaviour.h alone leaves SequenceRoot incomplete, which a derived constructor needs.
#include "platform/runtime/SequenceScheduler.h"
#include "platform/scene/Behaviour.h"

namespace engine {

/// Plays named animation states of a model; the renderer reads the state and its clock. Its
/// controller is data: integer parameters declared by name, and transitions "when parameter p
/// is set to v, play state s". Switching the component off freezes it where it is.
///
/// The clock is worked out from the game time when it is read, not advanced frame by frame:
/// only what draws reads it, and most figures (all of them in a headless run) are never drawn.
class Animator final : public Behaviour {
public:
    /// Declares an integer parameter (again: resets its value).
    void DeclareInteger(std::string name, int initial = 0) { integers[std::move(name)] = initial; }
    bool HasInteger(std::string_view name) const { return integers.find(name) != integers.end(); }
    /// Unknown names are logged and ignored (GetInteger gives 0), as a typo in a parameter
    /// name must not pass silently.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    const std::map<std::string, int, std::less<>>& Integers() const { return integers; }

    /// When `parameter` is set to `value`, `state` starts playing.
    void AddIntegerTransition(std::string parameter, int value, std::string state);

    /// Playback speed factor (1 = as authored; 0 freezes; negative values count as 0).
    float Speed() const { return speed; }
    void SetSpeed(float value);

    const std::string& State() const { return state; }
    /// Starts `stateName` from its beginning.
    void Play(std::string stateName);
    /// Seconds played in the current state, scaled by the speed and by game time.
    float StateTime() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Transition {
        std::string parameter;
        int value;
        std::string state;
    };
    std::map<std::string, int, std::less<>> integers;
    std::vector<Transition> transitions;
    std::string state = "Idle";
    float speed = 1.0f;
    /// Seconds played up to `runningSince`, the game time the clock last went on at this speed
    /// (negative while switched off).
    float heldTime = 0.0f;
    double runningSince = -1.0;
    double Now() const;
    /// Folds the time played so far into `heldTime`, the clock going on from now (or not).
    void Hold(bool running);
};

}  // namespace engine
