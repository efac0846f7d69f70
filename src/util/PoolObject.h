#pragma once

#include "platform/scene/Behaviour.h"

/// Times a pooled object's life: every time the object is activated, it waits 2 s of game time,
/// hands itself back over PoolEvent::RevertPool and switches itself off. Deactivating the object
/// earlier cuts the wait short without a return.
class PoolObject : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 2.0f;

    engine::Sequence WaitRevert();

protected:
    void OnEnable() override;
};
