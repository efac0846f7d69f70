/*
 * Holds the GLSL sources as vertex and fragment pairs. Within a pair the vertex stage's outputs
 * must match the fragment stage's inputs in name and type, or the program will not link. Colours
 * leave with alpha not multiplied in, so blending has to weight them by source alpha. The header
 * must stay included: its extern declarations give these constants external linkage, which a
 * namespace-scope const lacks by default.
 */
#include "platform/window/Shaders.h"

namespace engine::shaders {

// The normal needs the inverse scale, but multiplying by m applies the scale once, hence the
// division by its square: with a scale of 2 along x, x is divided by 4 and then doubled, which
// leaves the half it should be. The 1e-8 floor avoids dividing by zero on a flattened axis. The
// result is not unit length; the fragment stage normalises it.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Normals of a scaled shape: divide by the squared column lengths (exact without shear).
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points the way the light travels, so it is negated, and it must be unit length
// because nothing here normalises it. Ambient goes from ground (normal down) to sky (normal up),
// half of each on a vertical wall. Fog grows linearly: with a range of 20 to 60, a point 40 away
// is half fog. The 0.001 floor covers a range whose ends are equal. Fog leaves alpha as it is.
const std::string_view kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uLightColor * diffuse);
    float d = distance(vWorld, uCameraPosition);
    float fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle that
// covers the whole screen. Its depth is exactly the far value, so over a depth buffer cleared to 1
// the test must pass on equal.
const std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    // On the far plane: drawn after the opaque meshes, it shades only what they left uncovered.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Rebuilds the view ray from the screen position and the tangents of the half field of view. Above
// the horizon the square root makes the colour change fastest near it: a height of 0.25 is already
// halfway to the zenith. Below it, the horizon colour holds down to -0.12 and the ground colour is
// full at -0.37.
const std::string_view kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec3 d = normalize(uForward + uRight * (vNdc.x * uTanHalf.x) + uUp * (vNdc.y * uTanHalf.y));
    // Below the horizon the first few degrees stay the horizon's colour, the fog's: ground that
    // ends at the far plane there has already faded into it, so no seam shows where it stops.
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(d.y)) : mix(uHorizon, uGround, clamp((-d.y - 0.12) * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Ids 0 to 3 give the quad's corners in triangle strip order, at ±0.5, so the size is the full
// edge length. The spin is in radians and turns the corners in the camera's plane. vLocal keeps
// the unturned corner, from -1 to 1, so the shape turns with its quad.
const std::string_view kBillboardVertex = R"(
layout(location = 0) in vec4 aCenterSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aShapeSpin;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec4 vColor;
out float vShape;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
    float s = sin(aShapeSpin.y);
    float k = cos(aShapeSpin.y);
    vec2 r = vec2(c.x * k - c.y * s, c.x * s + c.y * k);
    vec3 world = aCenterSize.xyz + (uCameraRight * r.x + uCameraUp * r.y) * aCenterSize.w;
    vLocal = c * 2.0;
    vColor = aColor;
    vShape = aShapeSpin.x;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A shape above 0.5 fills the whole quad. Otherwise it is a soft disc, opaque out to 0.55 of the
// radius, half faded at 0.775 and gone at 1, which discards the quad's corners.
const std::string_view kBillboardFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
    float a = vShape > 0.5 ? 1.0 : 1.0 - smoothstep(0.55, 1.0, length(vLocal));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Positions are already in world space, so there is no model matrix.
const std::string_view kWorldTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas holds glyph coverage in its red channel. Texels that would be all but invisible are
// discarded, so they write neither colour nor depth.
const std::string_view kWorldTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a = texture(uAtlas, vUv).r * vColor.a;
    if (a <= 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Pixel (0, 0) lands at the bottom left. Shape and fill are interpolated, so all vertices of a
// quad must carry the same values. aShape holds the kind, the corner radius or ring thickness, and
// the size in pixels. aFill0.x picks the fill: 1 keeps a span (z to w) along one axis, 2 keeps a
// sector round the centre in yz, from angle w through aFill1.x. With start π/2, sweep π and
// aFill1.y at 0, the sector runs clockwise: angle 0 is kept and angle π is cut.
const std::string_view kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill0;
layout(location = 5) in vec4 aFill1;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec4 vFill0;
out vec4 vFill1;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vFill0 = aFill0;
    vFill1 = aFill1;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels (negative inside), so every edge is smoothed over one
// pixel whatever the widget's size.
const std::string_view kCanvasFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec4 vFill0;
in vec4 vFill1;
uniform sampler2D uAtlas;
out vec4 fragColor;

const float kTau = 6.28318530718;

float BoxDistance(vec2 p, vec2 halfSize, float radius) {
    radius = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float EllipseDistance(vec2 p, vec2 halfSize) {
    float m = min(halfSize.x, halfSize.y);
    return (length(p / max(halfSize, vec2(0.001))) - 1.0) * m;
}

float EdgeDistance(vec2 p, vec2 a, vec2 b) {
    // Outward normal of an edge of a polygon listed clockwise.
    vec2 e = b - a;
    vec2 n = normalize(vec2(-e.y, e.x));
    return dot(p - a, n);
}

float TriangleDistance(vec2 p, vec2 halfSize) {
    vec2 a = vec2(-halfSize.x, -halfSize.y);
    vec2 b = vec2(halfSize.x, -halfSize.y);
    vec2 c = vec2(0.0, halfSize.y);
    return max(max(EdgeDistance(p, a, c), EdgeDistance(p, c, b)), EdgeDistance(p, b, a));
}

float DiamondDistance(vec2 p, vec2 halfSize) {
    vec2 q = abs(p);
    return (q.x * halfSize.y + q.y * halfSize.x - halfSize.x * halfSize.y) / max(length(halfSize), 0.001);
}

float StarDistance(vec2 p, vec2 halfSize) {
    // Five points, inner radius 0.45 of the outer, point up; in units of the smaller halfSize side.
    float m = min(halfSize.x, halfSize.y);
    vec2 q = p / max(halfSize, vec2(0.001));
    float a = atan(q.x, q.y);
    float sector = kTau / 5.0;
    float f = mod(a + sector * 0.5, sector) - sector * 0.5;
    vec2 r = length(q) * vec2(cos(f), abs(sin(f)));
    vec2 tip = vec2(1.0, 0.0);
    vec2 inner = 0.45 * vec2(cos(sector * 0.5), sin(sector * 0.5));
    vec2 e = inner - tip;
    vec2 n = normalize(vec2(e.y, -e.x));
    return dot(r - tip, n) * m;
}

void main() {
    int kind = int(vShape.x + 0.5);
    int fill = int(vFill0.x + 0.5);
    // Most of the interface is plain rectangles and glyphs: keep them off the shape code.
    if (fill == 0 && kind == 0) {
        fragColor = vColor;
        return;
    }
    if (fill == 0 && kind == 6) {
        float a = texture(uAtlas, vLocal).r * vColor.a;
        if (a <= 0.002) discard;
        fragColor = vec4(vColor.rgb, a);
        return;
    }
    vec2 size = vShape.zw;
    vec2 p = (vLocal - 0.5) * size;
    vec2 halfSize = size * 0.5;
    float alpha = 1.0;
    if (kind == 6) {
        alpha = texture(uAtlas, vLocal).r;
    } else {
        float d = -1.0;
        if (kind == 1) d = BoxDistance(p, halfSize, vShape.y);
        else if (kind == 2) d = EllipseDistance(p, halfSize);
        else if (kind == 3) d = TriangleDistance(p, halfSize);
        else if (kind == 4) d = DiamondDistance(p, halfSize);
        else if (kind == 5) d = StarDistance(p, halfSize);
        else if (kind == 7) d = abs(EllipseDistance(p, halfSize - vShape.y * 0.5)) - vShape.y * 0.5;
        else if (kind == 0) d = BoxDistance(p, halfSize, 0.0);
        alpha = clamp(0.5 - d, 0.0, 1.0);
    }
    if (fill == 1) {
        float t = vFill0.y < 0.5 ? vLocal.x : vLocal.y;
        if (t < vFill0.z || t > vFill0.w) discard;
    } else if (fill == 2) {
        vec2 q = vLocal - vFill0.yz;
        if (dot(q, q) > 1e-10) {
            float a = atan(q.y, q.x);
            float rel = vFill1.y > 0.0 ? mod(a - vFill0.w, kTau) : mod(vFill0.w - a, kTau);
            if (rel > vFill1.x) discard;
        }
    }
    alpha *= vColor.a;
    if (alpha <= 0.002) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace engine::shaders
