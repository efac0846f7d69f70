#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/ObjectArena.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace engine {

/// A node of a scene: a name, a layer (0–31), a tag, an active flag, a Transform and components.
/// Owned by its World; children are owned through the hierarchy and die with their parent.
class GameObject final : public Object {
public:
    /// Creates an active object in the current world, under `parent` when given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) {
        assert(value >= 0 && value < 32 && "a layer is 0..31");
        if (value == layer) return;
        layer = value;
        transform.NoteChange();  // physics filters by layer
    }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool ActiveSelf() const { return activeSelf; }
    /// Its own flag and every ancestor's.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Runs enable or disable callbacks on every component whose effective state changes:
    /// enabling parents before children, disabling children before parents. Deactivating stops
    /// the timed sequences of every behaviour below.
    void SetActive(bool value);

    /// Makes what only shows when this object does: `build` makes its children (and may add
    /// components to it) the first time it is active in the hierarchy, at once if it is already,
    /// or, for an object made in a build still going on (a scene or a template), when that build
    /// awakens it if it shows then. What it makes is awakened as an instantiated template is:
    /// after the whole tree exists.
    /// It runs once; an object torn down without ever being shown never builds. Nothing may look
    /// for what it makes before it is shown.
    using DeferredBuild = std::function<void(GameObject& self)>;
    void BuildWhenShown(DeferredBuild build);
    /// Its deferred build has not run yet.
    bool HasPendingBuild() const { return pendingBuild != nullptr; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    World& GetWorld() const { return *world; }
    /// Kept across scene loads (set on the root by KeepAcrossLoads).
    bool IsKeptAcrossLoads() const;
    bool IsDestroyRequested() const { return destroyRequested; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // The class's number is looked up once per class, not once per component.
        static const uint32_t classIndex = detail::ComponentClassIndex(typeid(T));
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), classIndex);
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) return const_cast<Transform*>(&transform);
        for (const auto& c : components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (T* found = t->GetGameObject().template GetComponent<T>()) return found;
        return nullptr;
    }
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (size_t i = 0; i < transform.ChildCount(); ++i)
            if (T* found = transform.GetChild(i)->GetGameObject().template GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    /// GetComponentsInChildren appending to `out`: a caller that looks every frame keeps one
    /// vector and allocates nothing once it is big enough.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (size_t i = 0; i < transform.ChildCount(); ++i)
            transform.GetChild(i)->GetGameObject().CollectInChildren(out, includeInactive);
    }

    using ComponentList = std::vector<std::unique_ptr<Component>, detail::ObjectArenaAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return components; }

private:
    friend class World;
    friend class Lifecycle;
    friend class Transform;

    GameObject(World& world, std::string name);
    /// `classIndex`: the component's concrete class's number (see ComponentCast).
    void Attach(std::unique_ptr<Component> component, uint32_t classIndex);
    /// The scene this object and its subtree belong to (0: kept across loads).
    void SetScene(int id) {
        scene = id;
        for (size_t i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i)->GetGameObject().SetScene(id);
    }

    World* world;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    bool awaitingAwake = false;
    int scene = 0;
    size_t worldIndex = 0;
    Transform transform;
    ComponentList components;
    /// Behind a pointer: few objects have one, and every object stays small.
    std::unique_ptr<DeferredBuild> pendingBuild;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
