#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

/// t clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// Moves current towards target by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

/// Equal within a relative tolerance of 1e-6, and never tighter than 8 float epsilons (about 1e-6).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

/// Wraps an angle in degrees into [0, 360).
inline float WrapDegrees360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

/// Wraps an angle in degrees into [-180, 180].
inline float WrapDegrees180(float deg) {
    float r = WrapDegrees360(deg);
    return r > 180.0f ? r - 360.0f : r;
}

/// Shortest signed difference target - current in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) { return WrapDegrees180(target - current); }

}  // namespace engine
