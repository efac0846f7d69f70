#include "track/EffectPool.h"

#include <algorithm>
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
    return MakeCopy(o, pos, rot, parent);
}

engine::GameObject* EffectPool::MakeCopy(const engine::Prefab& o, engine::Vec3 pos, engine::Quat rot,
                                         engine::Transform* parent) {
    engine::GameObject* created = o.Instantiate(pos, rot, parent);  // logs an empty template
    if (!created) return nullptr;
    created->AddComponent<EffectPoolMark>(*this, o.Name());
    created->AddComponent<PoolObject>();
    // The look-up a return makes, made once now: its cast table learns the copy's classes here
    // rather than at the first return, mid-race.
    MarkOf(*created, *this);
    ++made;
    // Every copy may come back before any is spawned again: the free list has room for all of
    // them now, so that a return mid-race never grows it.
    if (objectPool.capacity() < made) objectPool.reserve(std::max(made, 2 * objectPool.capacity()));
    for (auto& [name, count] : madeByTemplate)
        if (name == o.Name()) {
            ++count;
            return created;
        }
    madeByTemplate.emplace_back(o.Name(), 1);
    return created;
}

size_t EffectPool::MadeOf(const engine::Prefab& o) const {
    for (const auto& [name, count] : madeByTemplate)
        if (name == o.Name()) return count;
    return 0;
}

void EffectPool::Reserve(const engine::Prefab& o, size_t count, engine::Vec3 pos) {
    size_t have = MadeOf(o);
    if (have >= count) return;
    const size_t first = objectPool.size();
    objectPool.reserve(first + (count - have));
    for (; have < count; ++have) {
        engine::GameObject* copy = MakeCopy(o, pos, engine::Quat::Identity(), nullptr);
        if (!copy) break;
        AddObject(copy);
    }
    // Switched off only once all are made, before their life timers' first wait ends: they wait
    // for their first spawn, and the timers' storage, all alive at once until now, is kept for
    // as many timers running together.
    for (size_t i = first; i < objectPool.size(); ++i)
        if (engine::GameObject* copy = objectPool[i].Get()) copy->SetActive(false);
}

engine::GameObject* EffectPool::ShowEffect(EffectPool* pool, const engine::Prefab& fx, engine::Vec3 pos) {
    if (pool) return pool->SpawnEffect(fx, pos, engine::Quat::Identity());
    engine::GameObject* shown = fx.Instantiate(pos, engine::Quat::Identity());
    if (shown) engine::Destroy(shown, PoolObject::kLifeSeconds);
    return shown;
}
