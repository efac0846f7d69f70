#pragma once

#include <string>
#include <string_view>

#include "platform/math/Color.h"
// Behaviour.h alone leaves SequenceRoot incomplete, which a derived constructor needs.
#include "platform/runtime/SequenceScheduler.h"
#include "platform/scene/Behaviour.h"

namespace engine {

/// How an effect kind moves, for the renderer: a burst or a stream of particles that fly out
/// from the node, slow down under gravity, and shrink and fade over their life.
struct EffectAnimation {
    enum class Emission { Burst, Stream };
    Emission emission = Emission::Burst;
    int particles = 20;            // per burst, or per second for a stream
    float particleLife = 1.0f;     // seconds
    float speed = 3.0f;            // units per second at birth
    float spreadDegrees = 180.0f;  // cone half-angle about the node's up (180: every way)
    float gravity = 9.81f;         // units per second², downwards
    float startSize = 0.2f;        // units
    float endSize = 0.0f;

    /// Size and opacity of one particle at `age` seconds (0 once it has died).
    float SizeAt(float age) const;
    float AlphaAt(float age) const;
};

/// The built-in kinds: "sparks", "splash", "fireworks", "sparkle", "smoke", "booster", "dust",
/// "confetti". Any other name is logged and gets the plain burst of a default EffectAnimation.
EffectAnimation BuiltInEffectAnimation(std::string_view kind);
bool IsBuiltInEffect(std::string_view kind);

/// A visual effect shown by activation: it starts over each time it is enabled with its object
/// active, and its clock runs on game time (it slows and freezes with the time scale). A
/// one-shot effect plays for `duration` seconds and then rests invisible; a looping one plays
/// until switched off. Its clock is worked out from the game time when read (only what draws
/// reads it), not advanced frame by frame.
class Effect final : public Behaviour {
public:
    Effect() { SetKind("sparks"); }
    Effect(std::string_view kind, Color color, float duration = 1.0f, bool loop = false)
        : color(color), duration(duration > 0.0f ? duration : 0.0f), loop(loop) {
        SetKind(kind);
    }

    const std::string& Kind() const { return kind; }
    void SetKind(std::string_view value);
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Duration() const { return duration; }
    /// Negative durations count as 0 (a one-shot that never shows).
    void SetDuration(float seconds) { duration = seconds > 0.0f ? seconds : 0.0f; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    const EffectAnimation& Animation() const { return animation; }

    /// Game seconds since it was last switched on.
    float Elapsed() const;
    /// Shown and still emitting: active, enabled, and looping or within its duration.
    bool IsPlaying() const { return IsActiveAndEnabled() && (loop || Elapsed() < duration); }
    /// 0..1 through the current play (looping effects wrap).
    float NormalizedTime() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string kind;
    EffectAnimation animation;
    Color color = Color::White();
    float duration = 1.0f;
    bool loop = false;
    float heldElapsed = 0.0f;  // while switched off
    double playingSince = -1.0;  // the game time it was switched on; negative while off
};

}  // namespace engine
