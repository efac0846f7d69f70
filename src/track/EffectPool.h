#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "util/PoolSystem.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

/// The object pool for the track's short-lived effects (sparks, splashes), kept apart by
/// template. The plain pool hands out whatever was returned first, of any template, and every
/// enabled pool hears every return; so two effects spawned through pools in one scene would swap
/// looks. This pool takes back only the copies it made, and a spawn reuses only a returned copy
/// of the same template (by template name). Life and rate are the plain pool's: each copy lives
/// PoolObject::kLifeSeconds (2 s of game time), then waits inactive for its next spawn.
class EffectPool : public PoolSystem {
public:
    /// A returned copy of `o` moved to `pos`, `rot` and activated (it keeps its parent), or else
    /// a new copy under `parent` with a PoolObject. Null only for an empty template (logged).
    engine::GameObject* SpawnEffect(const engine::Prefab& o, engine::Vec3 pos, engine::Quat rot,
                                    engine::Transform* parent = nullptr);
    /// One showing of `fx` at `pos` with no rotation, at the root of the scene, for
    /// PoolObject::kLifeSeconds: through `pool` when there is one, else a fresh copy destroyed
    /// after that time. Null for an empty template (logged).
    static engine::GameObject* ShowEffect(EffectPool* pool, const engine::Prefab& fx, engine::Vec3 pos);
    /// Makes inactive copies of `o` at `pos` (at the root of the scene) until the pool has made
    /// `count` of that template, so that as many showings at once make nothing new mid-race.
    /// A reserved copy's life starts at its first spawn.
    void Reserve(const engine::Prefab& o, size_t count, engine::Vec3 pos);
    /// Copies made so far (alive or not): the most ever shown at once, or the reserve.
    size_t MadeCount() const { return made; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Handler of PoolEvent::RevertPool: only this pool's own copies join its free list.
    void TakeBack(engine::GameObject* g);

    /// The copy made from `o` for this pool, marked and timed as every copy is.
    engine::GameObject* MakeCopy(const engine::Prefab& o, engine::Vec3 pos, engine::Quat rot, engine::Transform* parent);
    size_t MadeOf(const engine::Prefab& o) const;

    size_t made = 0;
    /// Copies made per template name; a level has a handful of templates.
    std::vector<std::pair<std::string, size_t>> madeByTemplate;
};
