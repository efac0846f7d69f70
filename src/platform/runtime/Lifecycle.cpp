#include "platform/runtime/Lifecycle.h"

#include <memory>
#include <vector>

#include "platform/runtime/World.h"

namespace engine {


bool Lifecycle::ShouldBeLive(const Component& c) {
    const GameObject& o = c.GetGameObject();
    return c.created && c.enabled && !c.destroyRequested && o.ActiveInHierarchy() && !o.awaitingAwake;
}

void Lifecycle::SetActiveInHierarchy(GameObject& o, bool value) { o.activeInHierarchy = value; }

void Lifecycle::Create(Component& c) {
    c.created = true;
    c.OnCreate();
}

void Lifecycle::Enable(Component& c) {
    c.live = true;
    if (Behaviour* b = c.AsBehaviour()) {
        c.GetWorld().AddLive(*b);
        if (!b->started) c.GetWorld().QueueStart(*b);
    }
    c.OnEnable();
}

void Lifecycle::Disable(Component& c) {
    c.live = false;
    if (Behaviour* b = c.AsBehaviour()) c.GetWorld().RemoveLive(*b);
    c.OnDisable();
}

void Lifecycle::Awaken(GameObject& object) {
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (!object.ActiveInHierarchy()) return;
        if (!c.created && !c.destroyRequested) Create(c);
        if (!c.live && ShouldBeLive(c)) Enable(c);
    }
}

void Lifecycle::Show(GameObject& object) {
    if (object.pendingBuild)
        RunPendingBuild(object);
    else
        Awaken(object);
}

void Lifecycle::RunPendingBuild(GameObject& object) {
    // Taken first: the build runs once even if it shows or hides the object itself.
    const std::unique_ptr<GameObject::DeferredBuild> build = std::move(object.pendingBuild);
    World& world = object.GetWorld();
    World::BuildScope scope(world);
    if (!object.awaitingAwake) world.QueueAwake(object);
    (*build)(object);
}

void Lifecycle::Refresh(GameObject& root) {
    const Transform* parent = root.GetTransform().Parent();
    bool effective = root.activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    if (effective != root.activeInHierarchy) Propagate(root, effective);
}

namespace {

/// Lists reused across calls, one per nesting depth (a callback may change activity again), so
/// showing and hiding objects allocates nothing once warm. Main thread only.
class ScratchList {
public:
    ScratchList() {
        if (depth == pool.size()) pool.push_back(std::make_unique<std::vector<GameObject*>>());
        list = pool[depth++].get();
        list->clear();
    }
    ~ScratchList() { --depth; }
    std::vector<GameObject*>& operator*() { return *list; }

private:
    inline static std::vector<std::unique_ptr<std::vector<GameObject*>>> pool;
    inline static size_t depth = 0;
    std::vector<GameObject*>* list;
};

/// Sets the effective activity of `o` and its subtree, listing (pre-order) those that changed.
void UpdateFlags(GameObject& o, bool effective, std::vector<GameObject*>& changed);

}  // namespace

void Lifecycle::Propagate(GameObject& root, bool nowActive) {
    // Flags first for the whole subtree, so that callbacks see a consistent hierarchy.
    ScratchList scratch;
    std::vector<GameObject*>& changed = *scratch;
    UpdateFlags(root, nowActive, changed);
    if (nowActive) {
        for (GameObject* o : changed)
            if (o->activeInHierarchy && !o->awaitingAwake) Show(*o);
        return;
    }
    // Children before parents.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
        GameObject* o = *it;
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.live) Disable(c);
        }
        for (size_t i = 0; i < o->components.size(); ++i)
            if (Behaviour* b = o->components[i]->AsBehaviour()) b->StopAllSequences();
    }
}

namespace {

void UpdateFlags(GameObject& o, bool effective, std::vector<GameObject*>& changed) {
    if (effective == o.ActiveInHierarchy()) return;  // this subtree keeps its state
    Lifecycle::SetActiveInHierarchy(o, effective);
    changed.push_back(&o);
    Transform& t = o.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        UpdateFlags(child, effective && child.ActiveSelf(), changed);
    }
}

}  // namespace

}  // namespace engine
