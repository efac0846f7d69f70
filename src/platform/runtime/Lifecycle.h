#pragma once

namespace engine {

class Component;
class GameObject;
class World;

/// The engine's callback rules in one place: who gets created, enabled and disabled, and when.
/// Internal to the engine layer.
class Lifecycle {
public:
    /// Creates (OnCreate) and enables (OnEnable) each component of `object` that is due, one
    /// component after the other.
    static void Awaken(GameObject& object);
    /// Awakens an object that became active, running its deferred build first if it has one.
    static void Show(GameObject& object);
    /// Runs `object`'s deferred build (once) in a build scope of its own, so that the object and
    /// everything the build made are awakened together after it.
    static void RunPendingBuild(GameObject& object);
    /// After `root`'s effective activity changed: runs the callbacks of the whole subtree.
    static void Propagate(GameObject& root, bool nowActive);
    /// Recomputes the effective activity of `root`'s subtree after a flag or a parent changed.
    static void Refresh(GameObject& root);

    static void Create(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    /// Whether `c` should be live now (created, enabled, its object active, not awaiting awake).
    static bool ShouldBeLive(const Component& c);
    static void SetActiveInHierarchy(GameObject& o, bool value);
};

}  // namespace engine
