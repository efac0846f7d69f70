#pragma once

#include <string_view>

namespace engine::shaders {

// Bodies of the renderer's programs, without the #version line (see ShaderPrefix). Attribute
// locations are fixed in the sources; the renderers bind their buffers to the same numbers.

/// Primitive meshes, one instanced draw per mesh: per vertex position (0) and normal (1), per
/// instance the model matrix's columns (2–5) and the colour (6). One directional light, a
/// sky/ground ambient, and distance fog.
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
/// A full-screen triangle with the sky gradient along the view direction's height.
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
/// Effect particles as camera-facing quads: per instance centre and size (0), colour (1),
/// shape and spin (2).
extern const std::string_view kBillboardVertex;
extern const std::string_view kBillboardFragment;
/// Glyph quads placed in the world: position (0), atlas coordinate (1), colour (2).
extern const std::string_view kWorldTextVertex;
extern const std::string_view kWorldTextFragment;
/// The interface: position in pixels (0), local coordinate (1), colour (2), shape (3), fill (4, 5).
extern const std::string_view kCanvasVertex;
extern const std::string_view kCanvasFragment;

}  // namespace engine::shaders
