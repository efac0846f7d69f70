/*
 * Describes how much of a quad a filled image shows and packs quads into vertices made only of
 * floats. FillFor turns a fill method, origin and amount into a QuadFill in local coordinates;
 * AppendQuad later copies that cut, with the corners, colour and shape, into four vertices. The
 * corners are never clipped here: the cut travels as numbers in the vertices. Neither function
 * keeps state.
 */
#include "platform/window/CanvasBatch.h"

namespace engine {

namespace {
// Counter-clockwise angle of the direction from the centre towards edge e (0 bottom, 1 right,
// 2 top, 3 left).
float EdgeAngle(int e) {
    switch (e) {
        case 1:
            return 0.0f;
        case 2:
            return kPi * 0.5f;
        case 3:
            return kPi;
        default:
            return -kPi * 0.5f;
    }
}
}  // namespace

QuadFill FillFor(Image::FillMethod method, int origin, bool clockwise, float amount) {
    QuadFill f;
    if (amount >= 1.0f) return f;
    using M = Image::FillMethod;
    if (method == M::Horizontal || method == M::Vertical) {
        f.mode = QuadFill::Mode::Linear;
        f.axis = method == M::Horizontal ? 0 : 1;
        // Origin 1 is the right (horizontal) or the top (vertical): fill from the far end.
        if (origin == 1) {
            // An amount of 0.25 from the far end shows 0.75 to 1.
            f.low = 1.0f - amount;
            f.high = 1.0f;
        } else {
            f.low = 0.0f;
            f.high = amount;
        }
        return f;
    }
    f.mode = QuadFill::Mode::Radial;
    f.direction = clockwise ? -1.0f : 1.0f;
    float sweep = 2.0f * kPi;
    if (method == M::Radial360) {
        f.centre = {0.5f, 0.5f};
        f.start = EdgeAngle(origin);
    } else if (method == M::Radial180) {
        static constexpr Vec2 kEdgeMiddle[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
        sweep = kPi;
        f.centre = kEdgeMiddle[origin & 3];
        // Pointing into the image from that edge, then turned back by half the sweep.
        float inward = EdgeAngle(origin) + kPi;
        // From the bottom edge inward is pi/2: counter-clockwise starts at 0 and clockwise at pi,
        // so a full half turn covers the image either way.
        f.start = inward - f.direction * kPi * 0.5f;
    } else {
        static constexpr Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float kInward[4] = {kPi * 0.25f, -kPi * 0.25f, -kPi * 0.75f, kPi * 0.75f};
        sweep = kPi * 0.5f;
        f.centre = kCorner[origin & 3];
        // From the lower left, counter-clockwise starts at pi/4 - pi/4 = 0, along the bottom edge;
        // clockwise starts at pi/2, along the left one.
        f.start = kInward[origin & 3] - f.direction * kPi * 0.25f;
    }
    f.sweep = sweep * amount;
    return f;
}

void AppendQuad(const CanvasQuad& q, std::vector<CanvasVertex>& out) {
    // Must keep the order of q.corners, or the shape and its fill would show turned or mirrored.
    const Vec2 locals[4] = {{q.local0.x, q.local0.y}, {q.local0.x, q.local1.y}, {q.local1.x, q.local1.y},
                            {q.local1.x, q.local0.y}};
    const QuadFill& f = q.fill;
    // The slots mean different things in each mode. All four vertices carry the same values, so
    // interpolation across the quad leaves them unchanged.
    float fill0[4] = {static_cast<float>(f.mode), 0, 0, 0};
    float fill1[4] = {0, 0, 0, 0};
    if (f.mode == QuadFill::Mode::Linear) {
        fill0[1] = static_cast<float>(f.axis);
        fill0[2] = f.low;
        fill0[3] = f.high;
    } else if (f.mode == QuadFill::Mode::Radial) {
        fill0[1] = f.centre.x;
        fill0[2] = f.centre.y;
        fill0[3] = f.start;
        fill1[0] = f.sweep;
        fill1[1] = f.direction;
    }
    for (int i = 0; i < 4; ++i) {
        CanvasVertex v{q.corners[static_cast<size_t>(i)].x,
                       q.corners[static_cast<size_t>(i)].y,
                       locals[i].x,
                       locals[i].y,
                       q.color.r,
                       q.color.g,
                       q.color.b,
                       q.color.a,
                       static_cast<float>(q.shape),
                       q.param,
                       q.pixelSize.x,
                       q.pixelSize.y,
                       {fill0[0], fill0[1], fill0[2], fill0[3]},
                       {fill1[0], fill1[1], fill1[2], fill1[3]}};
        out.push_back(v);
    }
}

}  // namespace engine
