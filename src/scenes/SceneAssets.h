#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "content/Content.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "scenes/RaceInterface.h"
#include "vehicles/WheelPhysic.h"

/// The look assets made once from content and shared by every scene built from it: materials by
/// colour, the selection buttons' pictures, the wheels' terrain effects. It keeps a reference to
/// the content, which must outlive it.
class SceneAssets {
public:
    explicit SceneAssets(const Content& content);
    SceneAssets(const SceneAssets&) = delete;
    SceneAssets& operator=(const SceneAssets&) = delete;

    const Content& GetContent() const { return *content; }
    /// One shared material per colour (renderers copy it when one of them changes colour).
    engine::MaterialPtr Material(engine::Color color) const;
    /// The selection button of a kind; a kind without a vehicle gets a grey one.
    SelectButtonLook Button(VehicleType kind) const;
    const engine::SpritePtr& CoinIcon() const { return coinIcon; }
    /// One entry per terrain with a wheel effect, keyed by the terrain's optimal kind.
    const std::vector<WheelPhysic::WheelFXData>& WheelEffects() const { return wheelEffects; }

private:
    const Content* content;
    mutable std::unordered_map<uint32_t, engine::MaterialPtr> materials;  // looked up for every part built
    std::map<VehicleType, SelectButtonLook> buttons;
    engine::SpritePtr coinIcon;
    std::vector<WheelPhysic::WheelFXData> wheelEffects;
};

/// A named child of `parent` drawn as one primitive shape in a flat colour: placed, turned by
/// `euler` degrees (left as it is when all zero) and scaled to `size`.
engine::MeshRenderer* AddShape(engine::Transform& parent, const char* name, engine::PrimitiveMesh mesh,
                               engine::Vec3 position, engine::Vec3 size, engine::Color color,
                               const SceneAssets& assets, engine::Vec3 euler = {});
/// The same with its material already looked up: for a build that draws many shapes in a few
/// colours, so that it looks each colour up once.
engine::MeshRenderer* AddShape(engine::Transform& parent, const char* name, engine::PrimitiveMesh mesh,
                               engine::Vec3 position, engine::Vec3 size, engine::MaterialPtr material,
                               engine::Vec3 euler = {});
