/*
 * Builds scenery models from primitive shapes, looked up by name. DecorationParts is the single
 * source of the shapes, and IsDecoration asks it whether a name exists, while DecorationNames is a
 * separate text that must be kept in step by hand. Nothing is cached: each call builds its parts
 * anew.
 */
#include "content/Decorations.h"

#include <string>

namespace {

using engine::PrimitiveMesh;

// With `paint` true the part is marked Paint::Paint; with false it is marked Paint::Fixed and
// `fixed` is its colour, as for trunks and metal poles.
ModelPart Part(const char* name, PrimitiveMesh shape, engine::Vec3 position, engine::Vec3 size, bool paint = true,
               engine::Color fixed = engine::Color::White(), engine::Vec3 rotation = {}) {
    ModelPart p;
    p.name = name;
    p.shape = shape;
    p.position = position;
    p.size = size;
    p.rotation = rotation;
    p.paint = paint ? ModelPart::Paint::Paint : ModelPart::Paint::Fixed;
    p.color = fixed;
    return p;
}

const engine::Color kBark = engine::Color::Bytes(96, 64, 40);
const engine::Color kGrey = engine::Color::Bytes(150, 150, 155);

}  // namespace

// An unknown name gives an empty list, which IsDecoration relies on, so a known name must return
// at least one part. Names match exactly, including case.
std::vector<ModelPart> DecorationParts(std::string_view name) {
    using M = PrimitiveMesh;
    if (name == "rock") return {Part("Rock", M::Sphere, {0, 0.4f, 0}, {1.4f, 0.9f, 1.1f})};
    if (name == "tree")
        return {Part("Trunk", M::Cylinder, {0, 0.8f, 0}, {0.3f, 1.6f, 0.3f}, false, kBark),
                Part("Crown", M::Sphere, {0, 2.0f, 0}, {1.6f, 1.6f, 1.6f})};
    if (name == "pine")
        // Tiers narrowing upwards, so it reads as a fir and not as a post.
        return {Part("Trunk", M::Cylinder, {0, 0.4f, 0}, {0.25f, 0.8f, 0.25f}, false, kBark),
                Part("Needles", M::Sphere, {0, 1.3f, 0}, {1.5f, 1.1f, 1.5f}),
                Part("Needles", M::Sphere, {0, 2.1f, 0}, {1.05f, 1.0f, 1.05f}),
                Part("Needles", M::Sphere, {0, 2.8f, 0}, {0.6f, 0.9f, 0.6f})};
    if (name == "cone") return {Part("Cone", M::Cylinder, {0, 0.35f, 0}, {0.35f, 0.7f, 0.35f})};
    // Both puffs have a negative y, so they sit below the model's origin, unlike the parts of the
    // other decorations.
    if (name == "cloud")
        return {Part("Puff", M::Sphere, {0, -0.6f, 0}, {2.2f, 1.0f, 1.6f}),
                Part("Puff", M::Sphere, {0.8f, -0.4f, 0.6f}, {1.4f, 0.9f, 1.2f})};
    if (name == "cactus")
        return {Part("Stem", M::Capsule, {0, 1.0f, 0}, {0.45f, 2.0f, 0.45f}),
                Part("Arm", M::Capsule, {0.4f, 1.2f, 0}, {0.3f, 0.8f, 0.3f})};
    if (name == "tyre") return {Part("Tyre", M::Cylinder, {0, 0.25f, 0}, {1.0f, 0.5f, 1.0f})};
    // The 90 about z lays the cylinder on its side, so its y of 0.55 is half the 1.1 width, not
    // half the 1.2 length. The empty colour is there to reach the rotation argument.
    if (name == "haybale") return {Part("Bale", M::Cylinder, {0, 0.55f, 0}, {1.1f, 1.2f, 1.1f}, true, {}, {0, 0, 90})};
    if (name == "tuft") return {Part("Tuft", M::Sphere, {0, 0.25f, 0}, {0.8f, 0.5f, 0.8f})};
    if (name == "pole")
        return {Part("Pole", M::Cylinder, {0, 2.0f, 0}, {0.15f, 4.0f, 0.15f}, false, kGrey),
                Part("Lamp", M::Box, {0, 4.0f, 0}, {0.6f, 0.2f, 0.3f})};
    if (name == "beam")
        return {Part("Post", M::Box, {0, 1.5f, 0}, {0.3f, 3.0f, 0.3f}),
                Part("Lintel", M::Box, {0, 3.0f, 0}, {0.4f, 0.3f, 1.2f})};
    if (name == "flag")
        return {Part("Pole", M::Cylinder, {0, 1.2f, 0}, {0.08f, 2.4f, 0.08f}, false, kGrey),
                Part("Cloth", M::Box, {0, 2.1f, 0.35f}, {0.04f, 0.5f, 0.7f})};
    if (name == "buoy") return {Part("Buoy", M::Sphere, {0, 0.3f, 0}, {0.7f, 0.7f, 0.7f})};
    if (name == "banner")
        return {Part("Post", M::Cylinder, {0, 1.5f, 0}, {0.15f, 3.0f, 0.15f}, false, kGrey),
                Part("Banner", M::Box, {0, 2.8f, 0}, {0.1f, 0.8f, 2.0f})};
    return {};
}

// Builds the whole part list just to test it, so a name added to DecorationParts is recognised
// without a change here.
bool IsDecoration(std::string_view name) { return !DecorationParts(name).empty(); }

// Lists the names DecorationParts accepts, in the same order; the view refers to a literal and
// stays valid for the whole run.
std::string_view DecorationNames() {
    return "rock, tree, pine, cone, cloud, cactus, tyre, haybale, tuft, pole, beam, flag, buoy, banner";
}
