#pragma once

#include <functional>
#include <string>

#include "platform/math/Quaternion.h"

namespace engine {

class GameObject;
class Transform;

/// A named recipe that builds a fresh object tree: what a designer's template is. Instantiating
/// runs the recipe, so it never copies live objects. The whole tree exists before any of its
/// components is created or enabled; both happen inside the Instantiate call, and OnStart later
/// in the same frame.
class Prefab {
public:
    /// Adds components and children to `root` (already named after the prefab).
    using Recipe = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Recipe recipe) : name(std::move(name)), recipe(std::move(recipe)) {}

    const std::string& Name() const { return name; }
    bool Valid() const { return static_cast<bool>(recipe); }
    /// What it adds to a root (to build it into an object that exists already).
    const Recipe& GetRecipe() const { return recipe; }
    /// The same template with `more` added after its recipe (one racer's variant of a shared model).
    Prefab Then(Recipe more) const {
        return Prefab(name, [base = recipe, more = std::move(more)](GameObject& root) {
            if (base) base(root);
            if (more) more(root);
        });
    }

    /// At the recipe's own placement, under `parent` when given.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    /// At a world placement, under `parent` when given.
    GameObject* Instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

private:
    GameObject* Build(Transform* parent, const Vec3* position, const Quat* rotation) const;

    std::string name;
    Recipe recipe;
};

inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) { return prefab.Instantiate(parent); }
inline GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr) {
    return prefab.Instantiate(position, rotation, parent);
}

}  // namespace engine
