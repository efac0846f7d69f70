/*
 * Recycles effect objects through a loop of events: a new copy gets a PoolObject, whose timer
 * raises RevertPool, and AddObject queues the object for a later Spawn.
 */
#include "util/PoolSystem.h"

#include "platform/runtime/World.h"
#include "platform/scene/Prefab.h"
#include "util/PoolEvent.h"
#include "util/PoolObject.h"

void PoolSystem::OnEnable() { PoolEvent::RevertPool.Add(this, &PoolSystem::AddObject); }

void PoolSystem::OnDisable() { PoolEvent::RevertPool.Remove(this, &PoolSystem::AddObject); }

void PoolSystem::AddObject(engine::GameObject* g) { objectPool.emplace_back(g); }

engine::GameObject* PoolSystem::Spawn(const engine::Prefab& o, engine::Vec3 pos, engine::Quat rot,
                                      engine::Transform* parent) {
    while (!objectPool.empty()) {
        engine::GameObject* reused = objectPool.front().Get();
        objectPool.erase(objectPool.begin());
        // A destroyed object reads as null here and its entry is already dropped: with [gone, A],
        // the second pass returns A.
        if (!reused) continue;
        engine::Transform& t = reused->GetTransform();
        t.SetPosition(pos);
        t.SetRotation(rot);
        // Activated after being placed, so its OnEnable, which restarts the timer, runs at the new
        // spot.
        reused->SetActive(true);
        return reused;
    }
    engine::GameObject* created = o.Instantiate(pos, rot, parent);
    // Added once per copy; reuse relies on this same component.
    if (created) created->AddComponent<PoolObject>();
    return created;
}
