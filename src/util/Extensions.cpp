/*
 * Requests the destruction of a node's children. The object and component forms look up their
 * transform and end in the node form, and the utilities' class forwards to the same three.
 */
#include "util/Extensions.h"

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "util/ObjectUtils.h"

namespace Velmoran {

void Extensions::ClearAllChild(engine::Transform& node) {
    if (node.ChildCount() == 0) return;
    // Destruction is deferred, so the child count and indexes hold still during the loop: three
    // children are reached as 0, 1, 2. Detaching them here would shift the rest down and skip
    // some.
    for (size_t i = 0; i < node.ChildCount(); ++i) engine::Destroy(&node.GetChild(i)->GetGameObject());
}

void Extensions::ClearAllChild(engine::GameObject& object) { ClearAllChild(object.GetTransform()); }

void Extensions::ClearAllChild(engine::Component& nodeComponent) { ClearAllChild(nodeComponent.GetTransform()); }

}  // namespace Velmoran

namespace Velmoran::Utils {

void ObjectUtils::ClearAllChild(engine::GameObject& object) { Extensions::ClearAllChild(object); }
void ObjectUtils::ClearAllChild(engine::Transform& node) { Extensions::ClearAllChild(node); }
void ObjectUtils::ClearAllChild(engine::Component& nodeComponent) { Extensions::ClearAllChild(nodeComponent); }

}  // namespace Velmoran::Utils
