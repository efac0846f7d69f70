#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// Easing curves f(t) for t = elapsed / duration in [0, 1]; a tween's value is
/// start + (end − start)·f(t). Every curve has f(0) = 0 and f(1) = 1 exactly; t outside [0, 1]
/// is clamped. To add one: a name here, a row in the name table and a case in Evaluate (Ease.cpp).
enum class Ease : uint8_t {  // one byte: a tween keeps it in its first cache line
    Linear,
    OutQuad,    // 1 − (1 − t)²
    InOutQuad,  // 2t² below one half, 1 − (2 − 2t)²/2 above
    InSine,     // 1 − cos(πt/2)
    OutSine,    // sin(πt/2)
    InQuint,    // t⁵
    OutCirc,    // √(1 − (t − 1)²)
    InExpo,     // 0 at t = 0, else 2^(10(t − 1))
    /// A flicker between start and end that lands on the end: a triangle wave of n flashes, each
    /// flash one stroke from start to end or back. Even counts are raised to the next odd one so
    /// that the curve always ends on the end value; one flash is exactly linear.
    Flash,
};

/// The easing of every tween that does not set one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Flashes of Ease::Flash unless the tween asks for another count.
inline constexpr int kDefaultFlashes = 3;

/// f(t) of `ease`. `flashes` is only read by Ease::Flash (values below 1 count as 1).
double Evaluate(Ease ease, double t, int flashes = kDefaultFlashes);

/// "OutQuad", "InExpo"… as content files spell them.
std::string_view EaseName(Ease ease);
/// The easing with that name (exact spelling), or nothing.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
