/*
 * Works out an effect's particles from its clock alone, keeping no state between frames.
 * AppendParticles turns the matrix into a Frame, finds which particle numbers are alive at the
 * elapsed time, and has Emit compute each one. A particle's number and the effect's seed feed the
 * hash, so the same moment gives the same picture.
 */
#include "platform/window/EffectParticles.h"

#include <cmath>
#include <cstdint>

#include "platform/render/Effect.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// Each step can be undone, so different inputs give different results; zero stays zero.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

/// 0..1 from a particle's number and a channel.
float Unit(uint32_t seed, uint32_t particle, uint32_t channel) {
    // Four channels per particle keep its random values apart. The top 24 bits fit a float
    // exactly, so the result stays below 1.
    return static_cast<float>(Hash(seed ^ Hash(particle * 4u + channel)) >> 8) / 16777216.0f;
}

constexpr Color kConfetti[5] = {
    {0.95f, 0.26f, 0.31f, 1}, {0.99f, 0.8f, 0.2f, 1}, {0.25f, 0.7f, 0.98f, 1}, {0.36f, 0.85f, 0.4f, 1},
    {0.85f, 0.4f, 0.95f, 1}};

struct Frame {
    Vec3 origin, up, side, forward;
    float scale;
};

void Emit(const Effect& e, const Frame& f, uint32_t seed, uint32_t index, float age, std::vector<Particle>& out) {
    const EffectAnimation& a = e.Animation();
    float size = a.SizeAt(age);
    float alpha = a.AlphaAt(age);
    if (size <= 0.0f || alpha <= 0.0f) return;
    float spread = Clamp(a.spreadDegrees, 0.0f, 180.0f) * kDegToRad;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
    // instead of crowding the axis. At 180 degrees the cosine runs from 1 to -1, a full sphere.
    float cosTheta = 1.0f - Unit(seed, index, 0) * (1.0f - std::cos(spread));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = Unit(seed, index, 1) * 2.0f * kPi;
    Vec3 dir = f.up * cosTheta + (f.side * std::cos(phi) + f.forward * std::sin(phi)) * sinTheta;
    float speed = a.speed * (0.6f + 0.4f * Unit(seed, index, 2));
    // Gravity pulls along world y, however the node is turned.
    Vec3 offset = dir * (speed * age) + Vec3{0, -0.5f * a.gravity * age * age, 0};
    Particle p;
    p.position = f.origin + offset * f.scale;
    p.size = size * f.scale;
    bool confetti = e.Kind() == "confetti";
    Color c = confetti ? kConfetti[Hash(seed + index) % 5] : e.GetColor();
    p.color = c.WithAlpha(c.a * e.GetColor().a * alpha);
    p.square = confetti;
    // The turning rate lies between -6 and 6 radians per second.
    p.spin = confetti ? (Unit(seed, index, 3) - 0.5f) * 12.0f * age : 0.0f;
    out.push_back(p);
}

}  // namespace

void AppendParticles(const Effect& e, const Mat4& m, std::vector<Particle>& out) {
    if (!e.IsPlaying()) return;
    const EffectAnimation& a = e.Animation();
    if (a.particles <= 0 || a.particleLife <= 0.0f) return;
    Frame f;
    f.origin = {m(0, 3), m(1, 3), m(2, 3)};
    Vec3 x{m(0, 0), m(1, 0), m(2, 0)}, y{m(0, 1), m(1, 1), m(2, 1)}, z{m(0, 2), m(1, 2), m(2, 2)};
    // Uneven scaling is averaged: axis lengths 1, 1 and 4 give 2.
    f.scale = (x.Length() + y.Length() + z.Length()) / 3.0f;
    f.up = y.Normalized();
    f.side = x.Normalized();
    f.forward = z.Normalized();
    if (f.up == Vec3{}) f.up = Vec3::Up();
    const uint32_t seed = Hash(e.SlotIndex() * 2654435761u ^ Hash(e.GetGameObject().SlotIndex()));
    const float t = e.Elapsed();
    const float life = a.particleLife;
    int drawn = 0;

    if (a.emission == EffectAnimation::Emission::Burst) {
        // A cycle is never shorter than a particle's life, so bursts do not overlap. With duration
        // 2, life 3 and t = 7, cycles 1 and 2 are tried: the first has age 4 and is skipped, the
        // second has age 1 and is drawn.
        float cycle = std::max(e.Duration(), life);
        int lastCycle = e.Loop() ? static_cast<int>(std::floor(t / cycle)) : 0;
        int firstCycle = e.Loop() ? std::max(0, static_cast<int>(std::floor((t - life) / cycle))) : 0;
        for (int k = firstCycle; k <= lastCycle; ++k) {
            float age = t - static_cast<float>(k) * cycle;
            if (age < 0.0f || age >= life) continue;
            for (int i = 0; i < a.particles && drawn < kMaxParticlesPerEffect; ++i, ++drawn)
                Emit(e, f, seed, static_cast<uint32_t>(k * a.particles + i), age, out);
        }
        return;
    }
    const float rate = static_cast<float>(a.particles);
    // A stream that does not loop stops throwing at its duration, but particles in flight live on.
    // At rate 10, life 2, duration 3 and t = 4, numbers 30 down to 20 are visited.
    float end = e.Loop() ? t : std::min(t, e.Duration());
    auto last = static_cast<int64_t>(std::floor(end * rate));
    auto first = std::max<int64_t>(0, static_cast<int64_t>(std::ceil((t - life) * rate)));
    // Newest first, so the cap drops the oldest particles.
    for (int64_t i = last; i >= first && drawn < kMaxParticlesPerEffect; --i, ++drawn) {
        float birth = static_cast<float>(i) / rate;
        if (birth > end) continue;
        Emit(e, f, seed, static_cast<uint32_t>(i), t - birth, out);
    }
}

}  // namespace engine
