#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Transform;
}

/// A model's pair of wings: folded (hidden) from creation, unfolded sideways over 0.3 s.
class WingManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rightWing;
    engine::Ref<engine::Transform> leftWing;

    /// Opens (shows both, scale x from 0 to 1) or folds (hides both at once); nothing when the
    /// wings already are so.
    void SetActive(bool val);
    bool IsOpen() const { return _active; }

protected:
    void OnCreate() override;

private:
    bool _active = false;
};
