#pragma once

#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class EffectPool;
class Platform;
class VehicleSystem;

/// A burst over the player's racer the first moment it is on a platform of the track as that
/// platform's optimal kind, whether it arrived so or switched there: the game's way of saying
/// "right kind". Once per platform, never on the start or the finish. Drawing only: it reads
/// the racer and shows an effect through the track's effect pool.
class RightKindBurst final : public engine::Behaviour {
public:
    engine::Ref<VehicleSystem> racer;
    /// Where the bursts come from; null shows each as a fresh copy.
    engine::Ref<EffectPool> pool;
    /// The burst; its Effect takes the kind's colour from `colors` at each showing.
    engine::Prefab burst;
    std::vector<std::pair<VehicleType, engine::Color>> colors;

    /// Bursts shown so far.
    int Shown() const { return shown; }

protected:
    void OnFrame() override;

private:
    engine::Ref<Platform> celebrated;
    int shown = 0;
};
