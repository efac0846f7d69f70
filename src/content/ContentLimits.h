#pragma once

#include <cstddef>

/// The bounds that content must keep to be played; `racer validate` refuses anything past them and
/// content/README.md lists them. They keep a level finite in time and memory: a race over the
/// longest track at the optimal kinds' speeds (21 to 25 units/s) takes under a minute and a half.
inline constexpr float kMinPlatformLength = 5.0f;  // a racer's few steps
inline constexpr float kMaxPlatformLength = 200.0f;
inline constexpr std::size_t kMaxPlatformsPerLane = 40;
inline constexpr float kMaxTrackLength = 2000.0f;  // the platforms' lengths added up
/// A model's parts and wheels sit within this many units of its origin on each axis (the shared
/// racer body is 1.2 × 0.8 × 2.4).
inline constexpr float kMaxModelOffset = 5.0f;
inline constexpr float kMaxRotationDegrees = 360.0f;
/// Characters (Unicode code points), not bytes: the opponent's tag is sized for this many.
inline constexpr std::size_t kLongestNickName = 16;
/// Other names people read: drivers, skins, vehicle labels, terrains.
inline constexpr std::size_t kLongestName = 32;
