#include "platform/runtime/Lifecycle.h"

#include <vector>

#include "platform/runtime/World.h"

namespace engine {

namespace {

void CollectPreOrder(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    Transform& t = o.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) CollectPreOrder(t.GetChild(i)->GetGameObject(), out);
}

}  // namespace

bool Lifecycle::ShouldBeLive(const Component& c) {
    const GameObject& o = c.GetGameObject();
    return c.created && c.enabled && !c.destroyRequested && o.ActiveInHierarchy() && !o.awaitingAwake;
}

void Lifecycle::Create(Component& c) {
    c.created = true;
    c.OnCreate();
}

void Lifecycle::Enable(Component& c) {
    c.live = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        c.GetWorld().AddLive(*b);
        if (!b->started) c.GetWorld().QueueStart(*b);
    }
    c.OnEnable();
}

void Lifecycle::Disable(Component& c) {
    c.live = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) c.GetWorld().RemoveLive(*b);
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

void Lifecycle::Refresh(GameObject& root) {
    const Transform* parent = root.GetTransform().Parent();
    bool effective = root.activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    if (effective != root.activeInHierarchy) Propagate(root, effective);
}

void Lifecycle::Propagate(GameObject& root, bool nowActive) {
    // Flags first for the whole subtree, so that callbacks see a consistent hierarchy.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> all;
    CollectPreOrder(root, all);
    for (GameObject* o : all) {
        const Transform* parent = o->GetTransform().Parent();
        bool effective = o->activeSelf && (o == &root ? nowActive : parent->GetGameObject().activeInHierarchy);
        if (effective != o->activeInHierarchy) {
            o->activeInHierarchy = effective;
            changed.push_back(o);
        }
    }
    if (nowActive) {
        for (GameObject* o : changed)
            if (o->activeInHierarchy && !o->awaitingAwake) Awaken(*o);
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
            if (auto* b = dynamic_cast<Behaviour*>(o->components[i].get())) b->StopAllSequences();
    }
}

}  // namespace engine
