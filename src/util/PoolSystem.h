#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

/// A free list of short-lived objects (effects): a spawn reuses a returned object when there is
/// one, of whatever template it was made from, and makes a new one otherwise. Objects are never
/// destroyed by the pool; one destroyed by someone else (with its scene) is skipped.
class PoolSystem : public engine::Behaviour {
public:
    /// Inactive objects that have returned themselves, oldest first.
    std::vector<engine::Ref<engine::GameObject>> objectPool;

    /// With an empty free list: a new copy of `o` at `pos`, `rot` under `parent`, with a
    /// PoolObject; it joins the free list only when it returns. Otherwise the oldest free object,
    /// moved to `pos`, `rot` and activated; it keeps its parent, and `o` is not consulted.
    /// Null only when `o` is an empty template (logged).
    engine::GameObject* Spawn(const engine::Prefab& o, engine::Vec3 pos, engine::Quat rot, engine::Transform* parent);
    /// Appends a returned object. Listens to PoolEvent::RevertPool while the pool is enabled;
    /// returns made meanwhile are lost to it.
    void AddObject(engine::GameObject* g);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
