/*
 * Starts a fresh wait at each activation, so a reused object returns to the pool again.
 */
#include "util/PoolObject.h"

#include "platform/scene/GameObject.h"
#include "util/PoolEvent.h"

void PoolObject::OnEnable() { StartSequence(WaitRevert()); }

engine::Sequence PoolObject::WaitRevert() {
    co_await engine::WaitSeconds(kLifeSeconds);
    engine::GameObject& self = GetGameObject();
    // Raised before the switch-off, because deactivation cuts this sequence short.
    PoolEvent::RevertPool.Raise(&self);
    self.SetActive(false);
}
