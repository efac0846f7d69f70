#pragma once

#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/Image.h"

namespace engine {

/// The outlines the canvas shader draws, antialiased, inside a quad. The numbers are the
/// shader's.
enum class CanvasShape { Rect = 0, RoundedRect = 1, Circle = 2, Triangle = 3, Diamond = 4, Star = 5, Glyph = 6, Ring = 7 };

/// The part of a quad shown by a filled image, in the quad's local 0..1 coordinates.
struct QuadFill {
    enum class Mode { None = 0, Linear = 1, Radial = 2 };
    Mode mode = Mode::None;
    // Linear: the local coordinate along `axis` (0 = x, 1 = y) must be within [low, high].
    int axis = 0;
    float low = 0, high = 1;
    // Radial: the angle about `centre`, from `start` (radians, counter-clockwise from +x)
    // turning the way `direction` says (+1 counter-clockwise, −1 clockwise), within `sweep`.
    Vec2 centre{0.5f, 0.5f};
    float start = 0, sweep = 0, direction = 1;
};

/// The shown part of an image filled by `method` from `origin` (Image's numbering) to
/// `amount` (0..1). Radial90 turns about a corner: 0 lower left, 1 upper left, 2 upper right,
/// 3 lower right; Radial180 about the middle of an edge and Radial360 about the centre, both
/// starting from edge `origin` (0 bottom, 1 right, 2 top, 3 left).
QuadFill FillFor(Image::FillMethod method, int origin, bool clockwise, float amount);

/// One quad: corners in pixels (lower left, upper left, upper right, lower right, as
/// RectTransform::WorldCorners), the local coordinates at its lower-left and upper-right
/// corners (0..1 for shapes, atlas coordinates for glyphs), and what it shows.
struct CanvasQuad {
    std::array<Vec2, 4> corners;
    Vec2 local0{0, 0}, local1{1, 1};
    Color color;
    CanvasShape shape = CanvasShape::Rect;
    /// Corner radius or ring thickness, in pixels.
    float param = 0;
    /// Its size in pixels (the shader measures edges in pixels).
    Vec2 pixelSize;
    QuadFill fill;
};

/// The canvas's vertex layout (see the canvas shader): 4 vertices and 6 indices a quad.
struct CanvasVertex {
    float x, y, u, v;
    float r, g, b, a;
    float shape, param, width, height;
    float fill0[4];
    float fill1[4];
};

void AppendQuad(const CanvasQuad& quad, std::vector<CanvasVertex>& vertices);

/// A 2D affine placement: pixel = origin + x·axisX + y·axisY.
struct Placement2D {
    Vec2 origin, axisX{1, 0}, axisY{0, 1};
    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

}  // namespace engine
