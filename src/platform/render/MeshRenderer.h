#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace engine {

/// Draws one primitive mesh with one material at its node's placement. It is visible while it
/// is enabled and its object is active in the hierarchy.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveMesh mesh, MaterialPtr material = nullptr)
        : mesh(mesh), sharedMaterial(std::move(material)) {}

    PrimitiveMesh Mesh() const { return mesh; }
    void SetMesh(PrimitiveMesh value) { mesh = value; }

    /// The material it draws with, possibly shared with other renderers (null: none yet).
    const MaterialPtr& SharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(MaterialPtr material) { sharedMaterial = std::move(material); }
    /// This renderer's own material: on first use (and again after SetSharedMaterial) the
    /// shared one is cloned and the clone becomes the renderer's material, so changing it
    /// changes this object only. Without any material a white one is made.
    Material& GetMaterial();
    /// Whether the current material is this renderer's own clone.
    bool HasOwnMaterial() const { return sharedMaterial && sharedMaterial == ownMaterial; }

    /// The current material's colour (white without a material).
    Color GetColor() const { return sharedMaterial ? sharedMaterial->GetColor() : Color::White(); }
    bool IsVisible() const { return IsActiveAndEnabled(); }
    /// World-space bounds of the mesh (exact for unrotated nodes, enclosing otherwise).
    Bounds WorldBounds() const;

private:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    MaterialPtr sharedMaterial;
    MaterialPtr ownMaterial;
};

}  // namespace engine
