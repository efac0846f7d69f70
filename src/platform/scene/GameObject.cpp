#include "platform/scene/GameObject.h"

#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/World.h"
#include "platform/scene/ComponentCast.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // Under a parent, in the parent's world: a deferred build may run while another world is current.
    World& world = parent ? parent->GetGameObject().GetWorld() : World::Current();
    return world.CreateObject(std::move(name), parent);
}

GameObject::GameObject(World& w, std::string n) : world(&w), name(std::move(n)) {
    transform.owner = this;
    transform.created = true;
    transform.live = true;
}

GameObject::~GameObject() {
    // Components first (reverse order of addition), then the transform.
    while (!components.empty()) components.pop_back();
}

bool GameObject::IsKeptAcrossLoads() const { return scene == 0; }

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t classIndex) {
    Component& c = *component;
    c.owner = this;
    c.classIndex = classIndex;
    components.push_back(std::move(component));
    if (awaitingAwake || !activeInHierarchy) return;
    Lifecycle::Create(c);
    if (!c.live && Lifecycle::ShouldBeLive(c)) Lifecycle::Enable(c);
}

void GameObject::BuildWhenShown(DeferredBuild build) {
    pendingBuild = std::make_unique<DeferredBuild>(std::move(build));
    // One whose tree is still being built waits for that tree's awakening, and builds then only
    // if it still shows: the rest of the build may hide it first.
    if (activeInHierarchy && !awaitingAwake) Lifecycle::RunPendingBuild(*this);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Lifecycle::Refresh(*this);
}

}  // namespace engine
