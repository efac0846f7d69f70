#pragma once

#include <optional>
#include <vector>

#include "platform/math/Vector.h"

/// The tops of the track's visible floors, as the track builder laid them: the roads, the water's
/// surface (its bed lies far below, but the eye sees the surface), the ramps. Over a sky gap there
/// is none. Plain data, so what is drawn on the road (a racer's shadow) can find it without the
/// physics.
class TrackSurface {
public:
    /// Floor over x0..x1 and z0..z1 whose top rises evenly along z from y0 at z0 to y1 at z1.
    struct Patch {
        float x0, x1, z0, z1, y0, y1;
    };

    void Add(Patch patch) { patches.push_back(patch); }
    /// The highest top under `point` (straight down at its x and z) that lies no higher than
    /// `point.y + reach`; none where no patch lies under it.
    std::optional<float> TopBelow(engine::Vec3 point, float reach = 0.0f) const;
    const std::vector<Patch>& Patches() const { return patches; }

private:
    std::vector<Patch> patches;
};
