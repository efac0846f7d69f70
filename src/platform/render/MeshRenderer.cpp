/*
 * Gives a renderer its own material when one is asked for, and computes the world box around its
 * primitive.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace engine {

Material& MeshRenderer::GetMaterial() {
    if (!HasOwnMaterial()) {
        ownMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create("Default (Instance)");
        // The renderer now draws with the copy, so edits leave other users of the original alone.
        sharedMaterial = ownMaterial;
    }
    return *ownMaterial;
}

Bounds MeshRenderer::WorldBounds() const {
    Bounds local = PrimitiveBounds(mesh);
    const Transform& t = GetTransform();
    Vec3 lo{INFINITY, INFINITY, INFINITY};
    Vec3 hi{-INFINITY, -INFINITY, -INFINITY};
    // The bits of i pick min or max per axis: 5 means max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = local.Min();
        if (i & 1) corner.x = local.Max().x;
        if (i & 2) corner.y = local.Max().y;
        if (i & 4) corner.z = local.Max().z;
        Vec3 w = t.TransformPoint(corner);
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], w[a]);
            hi[a] = std::max(hi[a], w[a]);
        }
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
