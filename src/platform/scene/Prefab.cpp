/*
 * Both Instantiate overloads go through Build, which makes a root object in the current world,
 * runs the recipe on it and then places it.
 */
#include "platform/scene/Prefab.h"

#include "platform/log/Log.h"
#include "platform/runtime/World.h"

namespace engine {

GameObject* Prefab::Instantiate(Transform* parent) const { return Build(parent, nullptr, nullptr); }

GameObject* Prefab::Instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    return Build(parent, &position, &rotation);
}

// A null position or rotation leaves that value as the recipe set it.
GameObject* Prefab::Build(Transform* parent, const Vec3* position, const Quat* rotation) const {
    if (!recipe) {
        Log::Error("cannot instantiate the empty template '" + name + "'");
        return nullptr;
    }
    World& world = World::Current();
    GameObject* root = nullptr;
    {
        World::BuildScope scope(world);
        root = world.CreateObject(name);
        recipe(*root);
        // Placement as the recipe left it, then under the parent keeping the local values.
        if (parent) root->GetTransform().SetParent(parent, false);
        // World values need the parent in place first: under an unturned, unscaled parent at x =
        // 10, position x = 12 becomes local x = 2.
        if (position) root->GetTransform().SetPosition(*position);
        if (rotation) root->GetTransform().SetRotation(*rotation);
    }
    return root;
}

}  // namespace engine
