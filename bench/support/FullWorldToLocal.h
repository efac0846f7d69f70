#pragma once

#include "platform/scene/Transform.h"

namespace bench {

/// World to local the long way, as the placement code did it before: every node's inverse turn
/// and divisions, recursively from the root, even where they change nothing. In its own
/// translation unit so that the compiler cannot fold it into the caller.
engine::Vec3 FullWorldToLocal(const engine::Transform& node, engine::Vec3 world);

}  // namespace bench
