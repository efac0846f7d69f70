#include "track/EffectPool.h"

#include <string>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "util/PoolEvent.h"
#include "util/PoolObject.h"

namespace {
/// Marks a copy with the pool that made it and the template it was made from.
class EffectPoolMark final : public engine::Component {
public:
    EffectPoolMark(EffectPool& pool, std::string templateName) : pool(&pool), templateName(std::move(templateName)) {}
    engine::Ref<EffectPool> pool;
    std::string templateName;
};

const EffectPoolMark* MarkOf(const engine::GameObject& g, const EffectPool& pool) {
    const EffectPoolMark* mark = g.GetComponent<EffectPoolMark>();
    return mark && mark->pool.Get() == &pool ? mark : nullptr;
}
}  // namespace

void EffectPool::OnEnable() { PoolEvent::RevertPool.Add(this, &EffectPool::TakeBack); }

void EffectPool::OnDisable() { PoolEvent::RevertPool.Remove(this, &EffectPool::TakeBack); }

void EffectPool::TakeBack(engine::GameObject* g) {
    if (g && MarkOf(*g, *this)) AddObject(g);
}

engine::GameObject* EffectPool::SpawnEffect(const engine::Prefab& o, engine::Vec3 pos, engine::Quat rot,
                                            engine::Transform* parent) {
    for (auto it = objectPool.begin(); it != objectPool.end();) {
        engine::GameObject* free = it->Get();
        if (!free) {  // destroyed by someone else
            it = objectPool.erase(it);
            continue;
        }
        const EffectPoolMark* mark = MarkOf(*free, *this);
        if (!mark || mark->templateName != o.Name()) {
            ++it;
            continue;
        }
        objectPool.erase(it);
        engine::Transform& t = free->GetTransform();
        t.SetPosition(pos);
        t.SetRotation(rot);
        free->SetActive(true);
        return free;
    }
    engine::GameObject* created = o.Instantiate(pos, rot, parent);  // logs an empty template
    if (!created) return nullptr;
    created->AddComponent<EffectPoolMark>(*this, o.Name());
    created->AddComponent<PoolObject>();
    ++made;
    return created;
}

engine::GameObject* EffectPool::ShowEffect(EffectPool* pool, const engine::Prefab& fx, engine::Vec3 pos) {
    if (pool) return pool->SpawnEffect(fx, pos, engine::Quat::Identity());
    engine::GameObject* shown = fx.Instantiate(pos, engine::Quat::Identity());
    if (shown) engine::Destroy(shown, PoolObject::kLifeSeconds);
    return shown;
}
