#pragma once

#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class VehicleSystem;
namespace engine {
class Transform;
}  // namespace engine

/// Streaks of wind rushing past the player's racer while its perfect streak holds it at the top
/// speed multiplier: thin pale lines around the racer that fly back past it, shown only then and
/// only while it drives forward. They follow the racer's place, not its turning, and move on a
/// fixed function of time: nothing is drawn from the game's random generator, nothing collides.
class SpeedLines final : public engine::Behaviour {
public:
    static constexpr int kLines = 12;
    /// Units per second the lines fly back past the racer, and the stretch they cover.
    static constexpr float kRush = 45.0f;
    static constexpr float kReach = 14.0f;
    /// The racer drives forward at least this fast, units per second.
    static constexpr float kMinimumSpeed = 5.0f;

    engine::Ref<VehicleSystem> racer;
    /// The lines, children of this object, built by Build.
    std::vector<engine::Ref<engine::Transform>> lines;

    /// Builds the kLines lines (thin boxes in `material`) under this object, hidden.
    void Build(const engine::MaterialPtr& material);
    /// Whether the lines show for a racer at `multiplier` moving at `forwardSpeed`.
    static bool Wanted(float multiplier, float forwardSpeed);
    bool Showing() const { return showing; }

protected:
    void OnAfterFrame() override;

private:
    void Show(bool value);

    bool showing = false;
    float clock = 0.0f;
};
