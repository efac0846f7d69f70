/*
 * Takes a world point down the parent chain from the root, undoing position, rotation, then scale
 * at each node.
 */
#include "support/FullWorldToLocal.h"

namespace bench {

engine::Vec3 FullWorldToLocal(const engine::Transform& node, engine::Vec3 world) {
    engine::Vec3 p = node.Parent() ? FullWorldToLocal(*node.Parent(), world) : world;
    p = node.LocalRotation().Inverse() * (p - node.LocalPosition());
    // A zero scale axis gives 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(p.x, node.LocalScale().x), div(p.y, node.LocalScale().y), div(p.z, node.LocalScale().z)};
}

}  // namespace bench
