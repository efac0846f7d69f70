#include "platform/runtime/World.h"

#include <algorithm>
#include <cassert>

#include "platform/log/Log.h"
#include "platform/runtime/Lifecycle.h"

namespace engine {

namespace {
// Every world alive, oldest first; the newest is the current one. Main thread only.
std::vector<World*> gWorlds;
World* gCurrent = nullptr;
}  // namespace

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
    // By index over the systems there were at the start: one created meanwhile (the first tween
    // of a world, started from a trigger callback) joins from the next phase on.
    const size_t n = systems.size();
    for (size_t i = 0; i < n && i < systems.size(); ++i) fn(*systems[i]);
}

World::World() {
    gWorlds.push_back(this);
    gCurrent = this;
    scheduler.MakeCurrent(time);
}

World::~World() {
    // Tear everything down with its callbacks, so that nothing stays subscribed to global events.
    ForEachSystem([](WorldSystem& s) { s.SceneUnloading(); });
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (o && !o->GetTransform().Parent()) DestroyNow(*o);
    }
    objects.clear();
    systems.clear();
    // Newest first: a system may use one made before it.
    while (!ownedSystems.empty()) ownedSystems.pop_back();
    // Worlds may die in any order; the newest one left becomes current again.
    std::erase(gWorlds, this);
    gCurrent = gWorlds.empty() ? nullptr : gWorlds.back();
    if (gCurrent)
        gCurrent->scheduler.MakeCurrent(gCurrent->time);
    else
        detail::gWaitContext = {};
}

World& World::Current() {
    assert(gCurrent && "no World exists");
    return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

void World::AddSystem(WorldSystem* system) { systems.push_back(system); }

void World::RemoveSystem(WorldSystem* system) { std::erase(systems, system); }

// Frame loop ---------------------------------------------------------------------------------

namespace {
constexpr uint8_t kPhaseBits[] = {1, 2, 4};  // Behaviour's override bits, by phase
}  // namespace

template <class Fn>
void World::Dispatch(Phase phase, Fn&& fn) {
    // Behaviours enabled during this walk are appended past `n` and wait for the next phase. One
    // whose class turns out not to override the callback leaves the list after its first call.
    PhaseList& list = phases[phase];
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list.items[i];
        if (!b || !b->started) continue;
        fn(*b);
        if (!(b->overrides & kPhaseBits[phase]) && b->phaseIndex[phase] == i) RemoveFromPhase(*b, phase);
    }
}

void World::AddToPhase(Behaviour& b, Phase phase) {
    PhaseList& list = phases[phase];
    b.phaseIndex[phase] = static_cast<uint32_t>(list.items.size());
    list.items.push_back(&b);
}

void World::RemoveFromPhase(Behaviour& b, Phase phase) {
    uint32_t& index = b.phaseIndex[phase];
    if (index == UINT32_MAX) return;
    phases[phase].items[index] = nullptr;
    ++phases[phase].holes;
    index = UINT32_MAX;
}

void World::CompactPhases() {
    for (int p = 0; p < kPhaseCount; ++p) {
        PhaseList& list = phases[p];
        if (list.holes == 0) continue;
        size_t kept = 0;
        for (Behaviour* b : list.items) {
            if (!b) continue;
            b->phaseIndex[p] = static_cast<uint32_t>(kept);
            list.items[kept++] = b;
        }
        list.items.resize(kept);
        list.holes = 0;
    }
}

void World::Tick(double realDeltaSeconds) {
    assert(realDeltaSeconds >= 0.0 && "a frame cannot go back in time");
    ++time.frameCount;
    if (pendingScene) PerformSceneLoad();

    time.realTime += realDeltaSeconds;
    time.unscaledFrameTime = static_cast<float>(std::min<double>(realDeltaSeconds, time.maximumFrameTime));
    time.unscaledTime += time.unscaledFrameTime;
    time.frameTime = time.unscaledFrameTime * time.timeScale;
    time.gameTime += time.frameTime;

    FlushStarts();
    // A step of 0 or less runs none; the tiny slack absorbs rounding of decimal steps.
    while (time.fixedStep > 0.0f && time.fixedTime + time.fixedStep <= time.gameTime + 1e-9) {
        time.fixedTime += time.fixedStep;
        RunPhysicsStep();
    }

    delayed.RunDue(time.gameTime);
    FlushStarts();
    Dispatch(kFramePhase, [](Behaviour& b) { b.OnFrame(); });
    scheduler.ResumeFrame(time.frameCount, time.gameTime, time.realTime, time.frameTime > 0.0f);
    ForEachSystem([](WorldSystem& s) { s.Frame(); });
    FlushStarts();
    Dispatch(kAfterFramePhase, [](Behaviour& b) { b.OnAfterFrame(); });

    if (!timedDestroys.empty()) {
        for (size_t i = 0; i < timedDestroys.size();) {
            if (timedDestroys[i].due <= time.gameTime + 1e-6) {  // float delays, as the scheduler
                if (Object* o = Object::FromHandle(timedDestroys[i].index, timedDestroys[i].gen)) Destroy(o);
                timedDestroys.erase(timedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    ProcessDestroyQueue();
    CompactPhases();
    ForEachSystem([](WorldSystem& s) { s.EndOfFrame(); });
}

void World::RunPhysicsStep() {
    time.inPhysicsStep = true;
    FlushStarts();
    Dispatch(kPhysicsPhase, [](Behaviour& b) { b.OnPhysicsStep(); });
    ForEachSystem([this](WorldSystem& s) { s.PhysicsStep(time.fixedStep); });
    scheduler.ResumePhysicsStep();
    time.inPhysicsStep = false;
}

void World::FlushStarts() {
    // OnStart may enable more behaviours; they queue behind and start in this same flush.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Behaviour* b = pendingStart[i];
        b->startQueued = false;
        if (b->live && !b->started) {
            b->started = true;
            b->OnStart();
        }
    }
    pendingStart.clear();
}

void World::Forget(Behaviour& b) {
    if (b.startQueued) {
        std::erase(pendingStart, &b);
        b.startQueued = false;
    }
}

void World::QueueStart(Behaviour& b) {
    if (b.startQueued) return;
    b.startQueued = true;
    pendingStart.push_back(&b);
}

void World::AddLive(Behaviour& b) {
    ++liveCount;
    for (int p = 0; p < kPhaseCount; ++p)
        if (b.overrides & kPhaseBits[p]) AddToPhase(b, static_cast<Phase>(p));
}

void World::RemoveLive(Behaviour& b) {
    --liveCount;
    for (int p = 0; p < kPhaseCount; ++p) RemoveFromPhase(b, static_cast<Phase>(p));
}

size_t World::LiveBehaviourCount() const { return liveCount; }

// Objects ------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* o = owned.get();
    o->worldIndex = objects.size();
    o->scene = activeSceneId;
    objects.push_back(std::move(owned));
    if (buildDepth > 0) QueueAwake(*o);
    if (parent) o->GetTransform().SetParent(parent, false);
    return o;
}

void World::QueueAwake(GameObject& o) {
    o.awaitingAwake = true;
    pendingAwake.push_back(&o);
}

World::BuildScope::BuildScope(World& w) : world(w) { ++world.buildDepth; }

World::BuildScope::~BuildScope() {
    if (--world.buildDepth > 0) return;
    // Callbacks may build more meanwhile: they queue on an empty list and are awakened by their
    // own scope. The batch's list goes back to the world afterwards, so that instantiating a
    // template in a frame allocates no list.
    std::vector<GameObject*> batch;
    batch.swap(world.pendingAwake);
    for (GameObject* o : batch) o->awaitingAwake = false;
    for (GameObject* o : batch)
        if (o->ActiveInHierarchy()) Lifecycle::Show(*o);
    if (world.pendingAwake.empty()) {
        batch.clear();
        world.pendingAwake.swap(batch);
    }
}

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        timedDestroys.push_back({object->SlotIndex(), object->SlotGeneration(), time.Now() + delay});
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        if (o->destroyRequested) return;
        o->destroyRequested = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("a Transform cannot be destroyed on its own; destroy its object");
            return;
        }
        if (c->destroyRequested) return;
        c->destroyRequested = true;
    }
    destroyQueue.push_back({object->SlotIndex(), object->SlotGeneration()});
}

void World::ProcessDestroyQueue() {
    // Handles, not pointers: destroying a parent frees children that may be queued too.
    while (!destroyQueue.empty()) {
        destroyScratch.swap(destroyQueue);
        for (const ObjectHandle& p : destroyScratch) {
            Object* o = Object::FromHandle(p.index, p.gen);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
        destroyScratch.clear();
    }
    if (nullObjects > 64 && nullObjects * 2 > objects.size()) {
        std::erase_if(objects, [](const auto& p) { return !p; });
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->worldIndex = i;
        nullObjects = 0;
    }
}

namespace {
/// How many objects ahead a teardown asks for memory. A scene torn down has gone cold in the
/// cache while it ran; asking ahead overlaps the objects' misses instead of waiting on each in turn.
constexpr size_t kTeardownLookahead = 8;
}  // namespace

void World::CollectForTeardown(GameObject& o, std::vector<GameObject*>& out) {
    o.destroyRequested = true;
    out.push_back(&o);
    Transform& t = o.GetTransform();
    const size_t count = t.ChildCount();
    for (size_t i = 0; i < count; ++i) {
        if (i + kTeardownLookahead < count) __builtin_prefetch(t.children[i + kTeardownLookahead]);
        CollectForTeardown(t.children[i]->GetGameObject(), out);
    }
}

void World::DestroyNow(GameObject& root) {
    // A callback may tear down another tree meanwhile: it takes the list of the next depth.
    if (teardownDepth == teardowns.size()) teardowns.emplace_back().reserve(256);
    std::vector<GameObject*>& tree = teardowns[teardownDepth++];
    tree.clear();
    CollectForTeardown(root, tree);
    // All disabled callbacks (children first) before any destroyed callback (parents first).
    const size_t count = tree.size();
    for (size_t k = count; k-- > 0;) {
        if (k >= kTeardownLookahead) __builtin_prefetch(&tree[k - kTeardownLookahead]->components);
        GameObject& o = *tree[k];
        for (size_t i = 0; i < o.components.size(); ++i) {
            Component& c = *o.components[i];
            if (c.live) Lifecycle::Disable(c);
        }
    }
    for (size_t k = 0; k < count; ++k) {
        if (k + kTeardownLookahead < count) __builtin_prefetch(&tree[k + kTeardownLookahead]->components);
        GameObject& o = *tree[k];
        for (size_t i = 0; i < o.components.size(); ++i) EndComponent(*o.components[i]);
    }
    if (Transform* parent = root.GetTransform().Parent()) std::erase(parent->children, &root.GetTransform());
    for (size_t k = count; k-- > 0;) {
        // The slots of the objects freed a few turns later lie all over the table: asked for now,
        // their misses overlap this object's freeing.
        if (k >= kTeardownLookahead) {
            const GameObject& ahead = *tree[k - kTeardownLookahead];
            __builtin_prefetch(&detail::gObjectSlots[ahead.SlotIndex()]);
            __builtin_prefetch(&detail::gObjectSlots[ahead.GetTransform().SlotIndex()]);
            for (const auto& c : ahead.components) __builtin_prefetch(&detail::gObjectSlots[c->SlotIndex()]);
        }
        RemoveObject(*tree[k]);
    }
    tree.clear();
    --teardownDepth;
}

void World::EndComponent(Component& c) {
    if (Behaviour* b = c.AsBehaviour()) {
        b->StopAllSequences();
        Forget(*b);
    }
    if (c.created) {
        c.created = false;
        c.OnDestroy();
    }
}

void World::DestroyComponentNow(Component& c) {
    GameObject& o = c.GetGameObject();
    if (c.live) Lifecycle::Disable(c);
    EndComponent(c);
    auto it = std::find_if(o.components.begin(), o.components.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != o.components.end()) {
        std::unique_ptr<Component> dead = std::move(*it);
        o.components.erase(it);
    }
}

void World::RemoveObject(GameObject& o) {
    o.GetTransform().children.clear();
    o.GetTransform().parent = nullptr;
    size_t index = o.worldIndex;
    assert(index < objects.size() && objects[index].get() == &o);
    std::unique_ptr<GameObject> dead = std::move(objects[index]);
    ++nullObjects;
}

GameObject* World::FindObject(std::string_view name) const {
    for (const auto& o : objects)
        if (o && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

// Scenes -------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    scenes.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool World::HasScene(std::string_view name) const {
    return std::any_of(scenes.begin(), scenes.end(), [&](const SceneEntry& s) { return s.name == name; });
}

bool World::LoadScene(std::string_view name) {
    for (const SceneEntry& s : scenes)
        if (s.name == name) {
            pendingScene = &s;
            return true;
        }
    Log::Error("there is no scene named '" + std::string(name) + "'");
    return false;
}

bool World::LoadScene(int buildIndex) {
    for (const SceneEntry& s : scenes)
        if (s.buildIndex == buildIndex) {
            pendingScene = &s;
            return true;
        }
    Log::Error("there is no scene with build index " + std::to_string(buildIndex));
    return false;
}

void World::KeepAcrossLoads(GameObject& root) {
    if (root.GetTransform().Parent()) {
        Log::Warning("only a root object can be kept across scene loads: '" + root.Name() + "' is not one");
        return;
    }
    root.SetScene(0);
}

void World::PerformSceneLoad() {
    const SceneEntry* entry = pendingScene;
    pendingScene = nullptr;
    ForEachSystem([](WorldSystem& s) { s.SceneUnloading(); });
    // The old scene goes completely (each root: disabled callbacks, then destroyed ones) before
    // the new one is built.
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (o && o->scene == activeSceneId && !o->GetTransform().Parent()) DestroyNow(*o);
    }
    destroyQueue.clear();
    ++activeSceneId;
    activeSceneName = entry->name;
    activeSceneIndex = entry->buildIndex;
    BuildScope scope(*this);
    entry->builder();
}

}  // namespace engine
