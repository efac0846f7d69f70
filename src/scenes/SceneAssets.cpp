/*
 * Turns the level content into the shared looks that scene builders ask for. The constructor
 * prepares the button pictures, the coin icon and the wheel effects up front, while materials are
 * made on first request and then reused by colour. The AddShape functions build on that: the
 * colour version fetches a material and hands over to the one that creates the object.
 */
#include "scenes/SceneAssets.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/Effect.h"
#include "platform/scene/GameObject.h"

namespace {

// Packs the colour as red, green, blue, alpha from the highest byte down. Channels are clamped to
// 0..1 and rounded, so (1, 0.5, 0, 1) gives FF8000FF.
uint32_t Key(engine::Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

engine::SpritePtr Picture(std::string name, engine::Color color, engine::SpriteShape shape, std::string icon) {
    engine::Sprite sprite;
    sprite.name = std::move(name);
    sprite.color = color;
    sprite.shape = shape;
    sprite.icon = std::move(icon);
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

// A selected button shows its kind's colour; the others a dimmed copy of it.
constexpr float kUnselectedShade = 0.45f;

}  // namespace

// Keeps a pointer to `content`, not a copy, so the content must outlive this object. If a kind is
// listed twice, the later entry replaces the earlier one's button.
SceneAssets::SceneAssets(const Content& content) : content(&content) {
    for (const VehicleContent& v : content.vehicles) {
        const std::string name(ToString(v.kind));
        const engine::Color dim(v.color.r * kUnselectedShade, v.color.g * kUnselectedShade, v.color.b * kUnselectedShade,
                                1.0f);
        buttons[v.kind] = {v.kind, v.label,
                           Picture("Select " + name, v.color, engine::SpriteShape::RoundedRect, name),
                           Picture("Select " + name + " (off)", dim, engine::SpriteShape::RoundedRect, name)};
    }
    coinIcon = Picture("Coin", engine::Color::Bytes(255, 200, 40), engine::SpriteShape::Circle, "coin");
    for (const TerrainContent& t : content.terrains) {
        // A terrain needs both an effect and a best kind to yield a wheel effect; others are
        // skipped.
        if (t.wheelEffect.empty() || t.optimalKind == VehicleType::Null) continue;
        const std::string kind = t.wheelEffect;
        const engine::Color color = t.wheelEffectColor;
        // Kind and colour are captured by value, so the prefab does not depend on the terrain
        // entry when it builds an instance later.
        engine::Prefab fx("FX " + t.id, [kind, color](engine::GameObject& root) {
            root.AddComponent<engine::Effect>(kind, color, 1.0f, true);
        });
        wheelEffects.push_back({std::string(ToString(t.optimalKind)), t.optimalKind, std::move(fx)});
    }
}

// Colours that round to the same four bytes share one material, which keeps the exact colour of
// the first request.
engine::MaterialPtr SceneAssets::Material(engine::Color color) const {
    const uint32_t key = Key(color);
    auto it = materials.find(key);
    if (it != materials.end()) return it->second;
    char name[16];
    std::snprintf(name, sizeof name, "#%08X", key);
    return materials[key] = engine::Material::Create(name, color);
}

SelectButtonLook SceneAssets::Button(VehicleType kind) const {
    auto it = buttons.find(kind);
    if (it != buttons.end()) return it->second;
    const std::string name(ToString(kind));
    // A kind without content still gets a usable button: its own name as caption, light grey when
    // selected and darker grey when not. These pictures are made anew on every call.
    return {kind, name, Picture("Select " + name, engine::Color(0.6f, 0.6f, 0.6f), engine::SpriteShape::RoundedRect, name),
            Picture("Select " + name + " (off)", engine::Color(0.3f, 0.3f, 0.3f), engine::SpriteShape::RoundedRect, name)};
}

engine::MeshRenderer* AddShape(engine::Transform& parent, const char* name, engine::PrimitiveMesh mesh,
                               engine::Vec3 position, engine::Vec3 size, engine::Color color,
                               const SceneAssets& assets, engine::Vec3 euler) {
    return AddShape(parent, name, mesh, position, size, assets.Material(color), euler);
}

// Position, turn and size are local to `parent`, so the parent's own scale and turn apply on top.
// `size` is set as a scale, so the result also depends on the mesh: a cylinder is 2 tall at scale
// 1.
engine::MeshRenderer* AddShape(engine::Transform& parent, const char* name, engine::PrimitiveMesh mesh,
                               engine::Vec3 position, engine::Vec3 size, engine::MaterialPtr material,
                               engine::Vec3 euler) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    engine::Transform& t = o->GetTransform();
    t.SetLocalPosition(position);
    if (euler.x != 0 || euler.y != 0 || euler.z != 0) t.SetLocalRotation(engine::Quat::Euler(euler.x, euler.y, euler.z));
    t.SetLocalScale(size);
    return o->AddComponent<engine::MeshRenderer>(mesh, std::move(material));
}
