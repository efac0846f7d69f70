#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/window/RenderMath.h"

namespace engine {

class Effect;

/// One particle as drawn: a camera-facing disc (or, for confetti, a spinning square).
struct Particle {
    Vec3 position;
    float size = 0;
    Color color;
    bool square = false;
    float spin = 0;  // radians
};

/// At most this many particles per effect are drawn.
inline constexpr int kMaxParticlesPerEffect = 1500;

/// The particles of a playing effect at its current clock, placed by the node's world matrix
/// (its origin; its up axis is the spray's axis; its scale scales distances and sizes).
///
/// A burst throws all its particles at the start of each play (a looping burst again every
/// `duration` seconds, or every particle life when that is longer); a stream throws them
/// evenly at `particles` per second for as long as it plays. Each flies along a direction
/// within the cone about the node's up, at 60–100 % of the speed, falls under gravity, and
/// shrinks and fades as EffectAnimation says. Directions and speeds come from a hash of the
/// effect and the particle's number, never from the game's random generator, so drawing leaves
/// the game's draws alone and a frame looks the same each time it is drawn.
void AppendParticles(const Effect& effect, const Mat4& world, std::vector<Particle>& out);

}  // namespace engine
