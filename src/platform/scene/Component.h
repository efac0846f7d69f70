#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class World;
class Component;
template <class T>
T* ComponentCast(Component* component);

/// Something attached to a scene object. Lifecycle, written once here:
/// OnCreate      once, when the component first exists on an object active in the hierarchy
///               (a component on an inactive object waits until the object is first activated)
/// OnEnable      each time it becomes enabled with its object active in the hierarchy
/// OnDisable     each time it stops being enabled and active
/// OnDestroy     once, when it is destroyed (only if OnCreate ran)
/// Behaviour adds the per-step callbacks.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, created, and its object active in the hierarchy: its callbacks run.
    bool IsActiveAndEnabled() const { return live; }
    /// This component as a behaviour, or null. Set by Behaviour itself, so that the frame loop
    /// and the physics tell the two apart without a cast per component per call.
    Behaviour* AsBehaviour() const { return asBehaviour; }

    /// Rises whenever a component is made or destroyed anywhere (an object's Transform
    /// included): a system that keeps lists drawn from objects' components rebuilds them once it
    /// has moved.
    static uint64_t Generation() { return gGeneration; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    Component() { ++gGeneration; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class Lifecycle;
    friend class Behaviour;
    template <class T>
    friend T* ComponentCast(Component* component);

    GameObject* owner = nullptr;
    Behaviour* asBehaviour = nullptr;
    bool enabled = true;
    bool created = false;
    bool live = false;
    bool destroyRequested = false;
    /// Its concrete class's number for ComponentCast (0 until attached).
    uint32_t classIndex = 0;
    inline static uint64_t gGeneration = 0;
};

}  // namespace engine
