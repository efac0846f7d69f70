#pragma once

#include "platform/math/Vector.h"

namespace engine {

/// A half-line: origin plus a unit direction (what a camera shoots through a screen point).
struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
