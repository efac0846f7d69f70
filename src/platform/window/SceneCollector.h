#pragma once

#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/window/EffectParticles.h"
#include "platform/window/RenderMath.h"

namespace engine {

class World;
class Font;

inline constexpr size_t kPrimitiveMeshCount = 6;
/// Draw lists per frame: each primitive at full detail, then each again at far detail (only the
/// rounded ones are ever put there).
inline constexpr size_t kDrawMeshCount = 2 * kPrimitiveMeshCount;

/// The draw list of `mesh`: its far-detail list when `far` and the mesh is rounded.
size_t DrawMeshIndex(PrimitiveMesh mesh, bool far);
/// The primitive and the detail a draw list holds.
PrimitiveMesh DrawListMesh(size_t index);
bool DrawListIsFar(size_t index);

/// A rounded primitive whose bounding sphere spans less than this fraction of the view's half
/// height (about 14 pixels of radius on a 720-row window) is drawn at far detail.
inline constexpr float kFarDetailScreenRadius = 0.04f;

/// One primitive to draw: its world matrix and colour, as the mesh shader's instance data.
struct MeshInstance {
    Mat4 model;
    Color color;
};

/// A vertex of a 3D text glyph quad.
struct WorldTextVertex {
    float x, y, z, u, v, r, g, b, a;
};

/// What the 3D pass of one frame draws, gathered from the scene.
struct SceneFrame {
    /// Per draw list (indexed by DrawMeshIndex): opaque instances sorted near to far (the
    /// depth test then hides what lies behind before it is shaded), and see-through ones (alpha
    /// below 1) far to near.
    std::array<std::vector<MeshInstance>, kDrawMeshCount> opaque;
    std::array<std::vector<MeshInstance>, kDrawMeshCount> transparent;
    std::vector<Particle> particles;
    /// Four vertices per glyph.
    std::vector<WorldTextVertex> text;

    void Clear();
    size_t InstanceCount() const;
};

/// Walks the scene once, from each root down through active objects only, composing world
/// matrices parent to child (exact for any chain of placements), and gathers every visible
/// MeshRenderer, playing Effect and visible Text3D. A renderer without a material draws white.
/// With `viewProjection` (world to clip space), a mesh whose bounding sphere lies wholly outside
/// the camera's view is left out (it would draw nothing; the software rasteriser pays for every
/// vertex it shades, and a level's track runs far out of sight), and a rounded mesh that spans
/// only a few pixels goes to its far-detail list.
///
/// A Text3D lies in its node's x–y plane and reads from its forward side: a node whose forward
/// points at the camera shows it the right way round. Its lines (split at '\n') are aligned
/// about the node's origin by its alignment; its line height is fontSize × kWorldUnitsPerPoint
/// world units. Without a font, 3D texts draw nothing.
void CollectScene(World& world, const Font* font, Vec3 cameraPosition, SceneFrame& out,
                  const Mat4* viewProjection = nullptr);

/// Radius of the sphere about a primitive's origin that holds all of it, in its local units.
float PrimitiveBoundingRadius(PrimitiveMesh mesh);

}  // namespace engine
