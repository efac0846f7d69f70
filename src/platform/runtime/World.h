#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/DelayedCalls.h"
#include "platform/runtime/SequenceScheduler.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {

/// A part of the engine that the frame loop drives (physics, tweens, the interface, the
/// renderer's bookkeeping). Each hook is optional.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// After the behaviours' physics-step callbacks: integrate and report contacts.
    virtual void PhysicsStep(float /*dt*/) {}
    /// After the timed sequences of the frame (tweens advance here).
    virtual void Frame() {}
    /// After the destruction of the frame (the window draws here).
    virtual void EndOfFrame() {}
    /// Before a scene's objects are torn down for a load.
    virtual void SceneUnloading() {}
};

/// Everything that lives: the scene objects, the clocks, the scenes, and the frame loop.
///
/// One frame, in order:
///  1. a scene load asked for in the previous frame happens (old scene torn down, new one built);
///  2. first-run callbacks (OnStart) of everything enabled that has not run yet;
///  3. zero or more physics steps, by accumulator: each runs OnPhysicsStep of every behaviour,
///     then the systems' physics step (integration, trigger and collision callbacks), then the
///     sequences waiting for a physics step;
///  4. delayed calls that are due, in scheduling order;
///  5. OnFrame of every behaviour;
///  6. timed sequences waiting a frame, seconds, real seconds or a condition;
///  7. the systems' frame (tweens);
///  8. OnAfterFrame of every behaviour;
///  9. destruction asked for during the frame (and delayed destructions that are due);
/// 10. the systems' end of frame.
/// Behaviours run in the order they were enabled. A behaviour created during a phase gets its
/// OnStart before its first callback and is not called in the phase that created it.
///
/// Frame time: the real delta is clamped to the maximum frame time first, then scaled.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that the static helpers (Time, Destroy, Find…) act on: the newest one alive
    /// (worlds may be destroyed in any order).
    static World& Current();
    static World* CurrentOrNull();

    /// Runs one frame of `realDeltaSeconds`.
    void Tick(double realDeltaSeconds);

    TimeState& GetTime() { return time; }
    SequenceScheduler& Scheduler() { return scheduler; }
    DelayedCalls& Delayed() { return delayed; }

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    /// The world's own instance of system S (default-constructed and added on first use). Owned
    /// systems outlive the world's objects: they are destroyed after the teardown, so components
    /// can still leave them in OnDisable and OnDestroy.
    template <class S>
    S& GetOrAddSystem() {
        for (const auto& owned : ownedSystems)
            if (auto* s = dynamic_cast<S*>(owned.get())) return *s;
        auto created = std::make_unique<S>();
        S& ref = *created;
        ownedSystems.push_back(std::move(created));
        AddSystem(&ref);
        return ref;
    }
    /// The system S if this world has one.
    template <class S>
    S* FindSystem() const {
        for (const auto& owned : ownedSystems)
            if (auto* s = dynamic_cast<S*>(owned.get())) return s;
        return nullptr;
    }

    // Scenes ---------------------------------------------------------------------------------
    using SceneBuilder = std::function<void()>;
    /// Registers a scene under a name and a build index.
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    /// Asks for a load; it happens at the start of the next frame, and the last request of a frame
    /// wins. Unknown scenes are logged and ignored (returns false).
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    const std::string& ActiveSceneName() const { return activeSceneName; }
    int ActiveSceneIndex() const { return activeSceneIndex; }
    bool HasScene(std::string_view name) const;
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    /// Keeps a root object (and its children) across scene loads.
    void KeepAcrossLoads(GameObject& root);

    // Objects --------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Destroys at the end of the frame, or after `delay` seconds of game time.
    void Destroy(Object* object, float delay = 0.0f);
    /// Every live object, in creation order (children after their parents).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    /// First active object with that name (one asked to be destroyed still counts until the end
    /// of the frame).
    GameObject* FindObject(std::string_view name) const;
    /// First component of type T on an active object.
    template <class T>
    T* FindFirst() const {
        for (const auto& o : objects)
            if (o && o->ActiveInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (const auto& o : objects)
            if (o && o->ActiveInHierarchy())
                for (const auto& c : o->Components())
                    if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }

    /// While alive, objects created are awakened together when it ends (as a loaded scene or an
    /// instantiated template is): every created and enabled callback after the whole tree exists.
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();

    private:
        World& world;
    };

    /// Behaviours whose callbacks currently run (for tests and benchmarks).
    size_t LiveBehaviourCount() const;

private:
    friend class Lifecycle;
    friend class GameObject;
    friend class Component;
    friend class Behaviour;

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct ObjectHandle {
        uint32_t index, gen;
    };
    struct TimedDestroy {
        uint32_t index, gen;
        double due;
    };

    template <class Fn>
    void ForEachSystem(Fn&& fn);
    void PerformSceneLoad();
    void FlushStarts();
    void RunPhysicsStep();
    /// The behaviours one per-step callback goes to: those live ones whose class overrides it.
    struct PhaseList {
        std::vector<Behaviour*> items;
        size_t holes = 0;
    };
    enum Phase { kPhysicsPhase, kFramePhase, kAfterFramePhase, kPhaseCount };
    template <class Fn>
    void Dispatch(Phase phase, Fn&& fn);
    void AddToPhase(Behaviour& b, Phase phase);
    void RemoveFromPhase(Behaviour& b, Phase phase);
    void CompactPhases();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    /// Lists `o`'s subtree in pre-order, marking each object as being destroyed on the way.
    static void CollectForTeardown(GameObject& o, std::vector<GameObject*>& out);
    void DestroyComponentNow(Component& component);
    /// Stops a component's sequences and runs its destroyed callback; it is freed by the caller.
    void EndComponent(Component& component);
    void RemoveObject(GameObject& object);

    void AddLive(Behaviour& b);
    void RemoveLive(Behaviour& b);
    void QueueStart(Behaviour& b);
    /// Drops a behaviour about to be freed from the start queue.
    void Forget(Behaviour& b);
    void QueueAwake(GameObject& o);

    TimeState time;
    SequenceScheduler scheduler;
    DelayedCalls delayed;
    std::vector<WorldSystem*> systems;
    std::vector<std::unique_ptr<WorldSystem>> ownedSystems;

    std::vector<std::unique_ptr<GameObject>> objects;
    size_t nullObjects = 0;
    PhaseList phases[kPhaseCount];
    size_t liveCount = 0;
    std::vector<Behaviour*> pendingStart;
    std::vector<GameObject*> pendingAwake;
    int buildDepth = 0;
    std::vector<ObjectHandle> destroyQueue;
    std::vector<ObjectHandle> destroyScratch;
    std::vector<TimedDestroy> timedDestroys;
    /// The subtrees being torn down, parents before children: one list per depth of teardowns
    /// started from callbacks of another, each kept to be reused (a deque: a deeper list added
    /// leaves the shallower ones in place).
    std::deque<std::vector<GameObject*>> teardowns;
    size_t teardownDepth = 0;

    std::vector<SceneEntry> scenes;
    const SceneEntry* pendingScene = nullptr;
    std::string activeSceneName;
    int activeSceneIndex = -1;
    int activeSceneId = 1;

};

/// Shortcuts on the current world, as game code uses them.
inline void Destroy(Object* object, float delay = 0.0f) { World::Current().Destroy(object, delay); }
template <class T>
T* FindFirst() {
    return World::Current().FindFirst<T>();
}
inline GameObject* FindObject(std::string_view name) { return World::Current().FindObject(name); }

}  // namespace engine
