/*
 * Ticks a world holding one effect and examines the particles AppendParticles produces for it. The
 * scene helper moves time forward and then samples, so successive calls continue the same play.
 * Counts check bursts and streams, and positions check direction and repeatability.
 */
#include <gtest/gtest.h>

#include "platform/render/Effect.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/window/EffectParticles.h"

using namespace engine;

namespace {

struct EffectScene {
    World world;
    Effect* effect;
    EffectScene(const char* kind, float duration, bool loop) {
        GameObject* o = GameObject::Create("Effect");
        o->GetTransform().SetPosition({1, 2, 3});
        effect = o->AddComponent<Effect>(kind, Color{1, 0.5f, 0, 1}, duration, loop);
    }
    // The seconds are added to the time already run: At(0.1) followed by At(0.8) samples at 0.9 s.
    std::vector<Particle> At(double seconds) {
        double step = 0.05;
        // The small slack absorbs rounding in the summed steps, which could otherwise cause one
        // tick too many.
        for (double t = 0; t + 1e-9 < seconds; t += step) world.Tick(step);
        std::vector<Particle> out;
        AppendParticles(*effect, TrsMatrix(effect->GetTransform().Position(), effect->GetTransform().Rotation(),
                                           effect->GetTransform().LossyScale()),
                        out);
        return out;
    }
};

TEST(EffectParticles, BurstThrowsAllAtOnceAndIsGoneAfterItsLife) {
    // splash: a burst of 30 living 0.8 s.
    EffectScene s("splash", 2.0f, false);
    EXPECT_EQ(s.At(0.1).size(), 30u);
    EXPECT_EQ(s.At(0.8).size(), 0u) << "0.9 s in, the 0.8 s of life are over";
}

TEST(EffectParticles, StreamKeepsRateTimesLifeAliveAndStopsWithItsPlay) {
    // smoke: 10 a second living 2 s, for a 3 s play.
    EffectScene s("smoke", 3.0f, false);
    size_t early = s.At(0.5).size();
    // Ten a second for 0.5 s makes 5; one more is allowed for a particle born right at the sample
    // time.
    EXPECT_GE(early, 5u);
    EXPECT_LE(early, 6u);
    size_t steady = s.At(2.0).size();
    // At 2.5 s the first particles have died, leaving 10 * 2 = 20 alive, give or take one at
    // either end.
    EXPECT_GE(steady, 19u);
    EXPECT_LE(steady, 21u);
    // At 3.5 s a particle born at 2.9 s would still have life left, so the end of the play must
    // cut it off.
    EXPECT_TRUE(s.At(1.0).empty()) << "a one-shot shows nothing once its play is over";
}

TEST(EffectParticles, ParticlesSprayAlongTheNodesUpAndRepeatFrameToFrame) {
    EffectScene s("booster", 1.0f, true);
    s.effect->GetTransform().SetEulerAngles({90, 0, 0});  // up turns to forward (+z)
    std::vector<Particle> a = s.At(0.2);
    ASSERT_FALSE(a.empty());
    for (const Particle& p : a) {
        // booster: 10 degree cone, no gravity: every particle ahead of the node along +z.
        Vec3 d = p.position - Vec3{1, 2, 3};
        // A particle still at the node has no usable direction to normalize.
        if (d.Length() < 1e-4f) continue;
        // The cosine of 10 degrees is about 0.985, so 0.97 leaves a small margin.
        EXPECT_GT(d.Normalized().z, 0.97f);
        EXPECT_GT(p.color.a, 0.0f);
    }
    std::vector<Particle> again;
    AppendParticles(*s.effect,
                    TrsMatrix(s.effect->GetTransform().Position(), s.effect->GetTransform().Rotation(), Vec3::One()),
                    again);
    // No tick lies between the two samples, so the same effect time must give the same particles
    // in the same order.
    ASSERT_EQ(again.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(again[i].position, a[i].position);
    s.effect->SetEnabled(false);
    std::vector<Particle> off;
    AppendParticles(*s.effect, Mat4{}, off);
    EXPECT_TRUE(off.empty());
}

}  // namespace
