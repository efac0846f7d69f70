#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

class EffectPool;

/// A solid surface that throws sparks where the player's racer rubs it. Every physics step in
/// which the player's racer touches it faster than kSparkSpeed (the length of the racer body's
/// velocity), the phone ticks (Selection) and a spark shows for 2 s at the first contact point:
/// a fast racer leaves a trail and a steady buzz. The opponent throws none.
class FrictionPhysic : public engine::Behaviour {
public:
    /// Units per second; exactly this speed throws nothing.
    static constexpr float kSparkSpeed = 2.0f;
    /// A grinding contact sounds its sparks at most this often (game seconds).
    static constexpr float kSparkSoundGap = 0.25f;

    /// The spark effect's template.
    engine::Prefab frictionFX;
    /// The scene's pool for the sparks; without one each spark is a fresh copy destroyed after
    /// its 2 s.
    engine::Ref<EffectPool> pool;
    /// Set on the kerbs of the player's lane (only the player throws sparks): such a kerb fills
    /// the pool, when the level starts, with a grind's worth of sparks (one a physics step for a
    /// spark's life), inactive at the kerb, so that grinding it makes nothing new mid-race.
    bool playersLane = false;

    void OnCollisionStay(const engine::Collision& collision) override;

protected:
    void OnStart() override;
};
