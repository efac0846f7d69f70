#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"

namespace test {

/// A component with one field of each tweenable kind, tweened through getters and setters bound
/// to it, as the interface widgets are.
class Gauge : public engine::Behaviour {
public:
    float fill = 0;
    int count = 0;
    engine::Vec3 point;
    engine::Color color = engine::Color::White();
    std::string text;

    engine::Tween FillTo(float end, float duration) {
        return engine::Tweens::To(*this, [this] { return fill; }, [this](float v) { fill = v; }, end, duration);
    }
    engine::Tween CountTo(int end, float duration) {
        return engine::Tweens::To(*this, [this] { return count; }, [this](int v) { count = v; }, end, duration);
    }
    engine::Tween ColorTo(engine::Color end, float duration) {
        return engine::Tweens::To(*this, [this] { return color; }, [this](engine::Color v) { color = v; }, end,
                                  duration);
    }
    engine::Tween PointTo(engine::Vec3 end, float duration) {
        return engine::Tweens::To(*this, [this] { return point; }, [this](engine::Vec3 v) { point = v; }, end,
                                  duration);
    }
    engine::Tween TextTo(std::string end, float duration, bool richText = true) {
        return engine::Tweens::Text(
            *this, [this] { return text; }, [this](const std::string& v) { text = v; }, std::move(end), duration,
            richText);
    }
};

inline Gauge& MakeGauge(const char* name = "gauge") {
    return *engine::GameObject::Create(name)->AddComponent<Gauge>();
}

/// Frames of 1/8 s: exact in binary, so tween times land on the samples the tests name.
inline constexpr double kStep = 0.125;

}  // namespace test
