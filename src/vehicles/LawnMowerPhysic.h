#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class VehicleSystem;
namespace engine {
class GameObject;
}

/// The mower's cuttings: shown each frame while its racer drives its platform's optimal kind.
class LawnMowerPhysic : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> vfx;
    engine::Ref<VehicleSystem> vehicle;

protected:
    void OnFrame() override;
};
