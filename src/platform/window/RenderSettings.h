#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine {

/// The look of the 3D pass. The sky comes from the main camera's background colour: that
/// colour overhead, whitened towards the horizon; fog fades distant things into the horizon's
/// colour, so the far end of the track melts into the sky.
struct RenderSettings {
    /// The way the sunlight travels (normalised when used): from above, behind and left of a
    /// camera looking along +z, so fronts and tops are lit and right-hand sides are in shade.
    Vec3 lightDirection{0.4f, -0.8f, 0.45f};
    Color lightColor{0.8f, 0.77f, 0.7f, 1.0f};
    /// Light from the sky on surfaces facing up (0..1); surfaces facing down get about half.
    float ambient = 0.4f;
    /// Fog in world units from the camera: none before start, all at end (kept within the
    /// camera's far plane).
    float fogStart = 60.0f;
    float fogEnd = 320.0f;
    /// How far the horizon's colour goes from the background colour towards white (0..1).
    float horizonWhiten = 0.45f;
};

}  // namespace engine
