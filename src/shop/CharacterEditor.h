#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Transform;
}

/// Pose targets of a driver's rig (hands on the bars, feet on the pegs, the spine's lean): scene
/// data that the rig reads, with nothing to do of its own.
class CharacterEditor : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightFootTarget;
    engine::Ref<engine::Transform> leftFootTarget;
    engine::Ref<engine::Transform> spinTarget;
    float targetPositionWeight = 1.0f;
    float targetRotationWeight = 1.0f;
    float hintWeight = 1.0f;
};
