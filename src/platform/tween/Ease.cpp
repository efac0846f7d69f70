#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct EaseRow {
    Ease ease;
    std::string_view name;
};

constexpr EaseRow kEaseNames[] = {
    {Ease::Linear, "Linear"},   {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InSine, "InSine"},   {Ease::OutSine, "OutSine"}, {Ease::InQuint, "InQuint"},
    {Ease::OutCirc, "OutCirc"}, {Ease::InExpo, "InExpo"},   {Ease::Flash, "Flash"},
};

double FlashWave(double t, int flashes) {
    // Stroke k runs start → end for even k and end → start for odd k; with an odd count the
    // last stroke is an even one and lands on the end.
    const int n = flashes < 1 ? 1 : (flashes % 2 == 0 ? flashes + 1 : flashes);
    const double phase = t * n;
    const double stroke = std::floor(phase);
    const double u = phase - stroke;
    return static_cast<long long>(stroke) % 2 == 0 ? u : 1.0 - u;
}

}  // namespace

double Evaluate(Ease ease, double t, int flashes) {
    if (!(t > 0.0)) return 0.0;  // NaN reads as the start
    if (t >= 1.0) return 1.0;
    constexpr double kPi = std::numbers::pi;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - (2.0 - 2.0 * t) * (2.0 - 2.0 * t) / 2.0;
        case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine: return std::sin(t * kPi / 2.0);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InExpo: return std::exp2(10.0 * (t - 1.0));
        case Ease::Flash: return FlashWave(t, flashes);
    }
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const EaseRow& row : kEaseNames)
        if (row.ease == ease) return row.name;
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const EaseRow& row : kEaseNames)
        if (row.name == name) return row.ease;
    return std::nullopt;
}

}  // namespace engine
