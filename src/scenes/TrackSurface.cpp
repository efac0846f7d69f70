/*
 * Finds the highest floor top at a point by testing each patch.
 */
#include "scenes/TrackSurface.h"

std::optional<float> TrackSurface::TopBelow(engine::Vec3 point, float reach) const {
    std::optional<float> best;
    for (const Patch& p : patches) {
        if (point.x < p.x0 || point.x > p.x1 || point.z < p.z0 || point.z > p.z1) continue;
        // A patch without length would divide by zero; its top is y0.
        const float along = p.z1 > p.z0 ? (point.z - p.z0) / (p.z1 - p.z0) : 0.0f;
        const float top = p.y0 + (p.y1 - p.y0) * along;
        if (top <= point.y + reach && (!best || top > *best)) best = top;
    }
    return best;
}
