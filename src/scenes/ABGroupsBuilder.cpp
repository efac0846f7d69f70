/*
 * Copies the content's test groups, in their order, into a manager component on a new object, and
 * returns that manager.
 */
#include "scenes/ABGroupsBuilder.h"

#include "content/Content.h"
#include "platform/scene/GameObject.h"
#include "services/remote/ABGroupManager.h"

Velmoran::ABGroupManager* BuildABGroupManager(const std::vector<ABGroupContent>& groups) {
    auto* manager = engine::GameObject::Create("ABGroupManager")->AddComponent<Velmoran::ABGroupManager>();
    for (const ABGroupContent& g : groups) {
        Velmoran::ABGroup group;
        group.ABGroupName = g.name;
        for (const ABVariantContent& v : g.variants) group.abVariants.push_back({v.name, v.weight, v.value});
        // Name, weight and value are filled by position, so this order must match the variant's
        // fields.
        manager->abGroups.push_back(std::move(group));
    }
    return manager;
}
