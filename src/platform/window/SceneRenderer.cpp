/*
 * Draws a gathered SceneFrame with GL: opaque meshes, sky, see-through meshes, particles, then 3D
 * text. The constructor records each vertex layout in a vertex array once, so Draw mostly refills
 * buffers and issues calls. The passes share one camera and one depth buffer, which only the
 * opaque pass writes. Blending, culling and depth state carry over from one pass to the next, so
 * moving a pass changes the state it runs with. Construction, drawing and destruction all need the
 * GL context current.
 */
#include "platform/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/window/PrimitiveGeometry.h"
#include "platform/window/Shaders.h"

namespace engine {

namespace {

constexpr GLsizei kInstanceStride = sizeof(MeshInstance);
// Instances are uploaded as raw memory, so padding or a reordered field would break the attribute
// offsets set in the constructor.
static_assert(sizeof(MeshInstance) == 20 * sizeof(float), "instance data is a matrix and a colour, packed");
static_assert(sizeof(WorldTextVertex) == 9 * sizeof(float));
// Position (3), size, colour (4), square flag and spin. The count and order must match both the
// attribute set-up and the packing in Draw.
constexpr int kParticleFloats = 10;

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

Color Mix(Color a, Color b, float t) { return LerpUnclamped(a, b, t); }
void SetColor3(int location, Color c) { glUniform3f(location, c.r, c.g, c.b); }
void SetVec3(int location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

/// Grows a buffer when needed (to twice the need), then writes the data from the start.
void Upload(GLenum target, GLuint buffer, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    GLint size = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    // A need of 150 bytes in a buffer of 100 allocates 300, so slow growth does not reallocate
    // each frame. The buffer keeps its name, so the vertex arrays that refer to it stay valid.
    if (static_cast<size_t>(size) < bytes) glBufferData(target, static_cast<GLsizeiptr>(bytes * 2), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// A shader failure does not stop construction; it shows in IsValid.
SceneRenderer::SceneRenderer(GlProfile profile)
    : meshProgram("mesh", profile, shaders::kMeshVertex, shaders::kMeshFragment),
      skyProgram("sky", profile, shaders::kSkyVertex, shaders::kSkyFragment),
      billboardProgram("effect", profile, shaders::kBillboardVertex, shaders::kBillboardFragment),
      textProgram("3d text", profile, shaders::kWorldTextVertex, shaders::kWorldTextFragment) {
    for (size_t i = 0; i < kDrawMeshCount; ++i) {
        // Every list gets buffers, even the far lists of shapes that are never put there, so that
        // a list and its buffers share one index.
        MeshData data = BuildPrimitiveMesh(DrawListMesh(i), DrawListIsFar(i) ? MeshDetail::Far : MeshDetail::Full);
        MeshBuffers& m = meshes[i];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glGenBuffers(1, &m.instances);
        // The vertex array records the index buffer and, for each attribute, the array buffer
        // bound when its pointer is set. That is why geometry is bound for attributes 0 and 1, and
        // the instance buffer only before 2 to 6.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(sizeof(Vec3)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        glBufferData(GL_ARRAY_BUFFER, kInstanceStride * 64, nullptr, GL_DYNAMIC_DRAW);
        // Five groups of four floats: the matrix takes four and the colour the last, at byte 64.
        // The divisor of 1 advances them once per instance instead of once per vertex.
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(2 + a);
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride, Offset(a * 4 * sizeof(float)));
            glVertexAttribDivisor(2 + a, 1);
        }
    }

    // The sky has no vertex data, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &skyVao);

    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardBuffer);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer);
    glBufferData(GL_ARRAY_BUFFER, kParticleFloats * sizeof(float) * 256, nullptr, GL_DYNAMIC_DRAW);
    const GLsizei particleStride = kParticleFloats * sizeof(float);
    // Position with size, then colour, then square flag with spin, at bytes 0, 16 and 32. All
    // three advance per particle, so the four corners of a quad share the same values.
    const GLint particleSizes[3] = {4, 4, 2};
    size_t at = 0;
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, particleSizes[a], GL_FLOAT, GL_FALSE, particleStride, Offset(at));
        glVertexAttribDivisor(a, 1);
        at += static_cast<size_t>(particleSizes[a]) * sizeof(float);
    }

    glGenVertexArrays(1, &textVao);
    glGenBuffers(1, &textBuffer);
    glGenBuffers(1, &textIndices);
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(WorldTextVertex) * 256, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldTextVertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WorldTextVertex), Offset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(WorldTextVertex), Offset(5 * sizeof(float)));
    // Recorded in textVao while it is bound. Draw fills in the indices when there is text to show.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIndices);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (MeshBuffers& m : meshes) {
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        glDeleteBuffers(1, &m.instances);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteVertexArrays(1, &skyVao);
    glDeleteBuffers(1, &billboardBuffer);
    glDeleteVertexArrays(1, &billboardVao);
    glDeleteBuffers(1, &textBuffer);
    glDeleteBuffers(1, &textIndices);
    glDeleteVertexArrays(1, &textVao);
}

bool SceneRenderer::IsValid() const {
    return meshProgram.IsValid() && skyProgram.IsValid() && billboardProgram.IsValid() && textProgram.IsValid();
}

// Makes one instanced call per non-empty list and returns how many. The caller must already have
// the mesh program, its uniforms and the blend and depth state in place.
int SceneRenderer::DrawMeshes(const std::array<std::vector<MeshInstance>, kDrawMeshCount>& lists) {
    int calls = 0;
    for (size_t i = 0; i < kDrawMeshCount; ++i) {
        const auto& list = lists[i];
        if (list.empty()) continue;
        const MeshBuffers& m = meshes[i];
        glBindVertexArray(m.vao);
        Upload(GL_ARRAY_BUFFER, m.instances, list.data(), list.size() * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(list.size()));
        ++calls;
    }
    return calls;
}

// The product applies right to left: world to view first, then the projection.
Mat4 CameraViewProjection(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    return PerspectiveMatrix(camera.FieldOfView(), camera.Aspect(), camera.NearClipPlane(), camera.FarClipPlane()) *
           ViewMatrix(t.Position(), t.Rotation());
}

int SceneRenderer::Draw(const SceneFrame& frame, const Camera& camera, int width, int height,
                        const RenderSettings& settings, unsigned atlas) {
    const Transform& t = camera.GetTransform();
    const Vec3 eye = t.Position();
    const Quat rotation = t.Rotation();
    const float aspect = camera.Aspect();
    const Mat4 viewProjection = CameraViewProjection(camera);
    const Color zenith = camera.BackgroundColor();
    // With horizonWhiten at 0.25, a channel of 0.4 becomes 0.55 at the horizon and 0.44 on the
    // ground.
    const Color horizon = Mix(zenith, Color::White(), settings.horizonWhiten);
    const Color ground = Mix(horizon, Color::Black(), 0.2f);
    // Keeps the fog's end within the far plane and its start no later than its end. A range of 150
    // to 200 with a far plane at 120 becomes 120 to 120.
    const float fogEnd = std::min(settings.fogEnd, camera.FarClipPlane());
    const float fogStart = std::min(settings.fogStart, fogEnd);
    int calls = 0;

    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so depth writes must be on before the clear. Colour is not
    // cleared here; the sky later paints what the meshes leave open.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at the far plane, the same depth the clear leaves, so a strict
    // less-than test would reject it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    meshProgram.Use();
    glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    SetVec3(meshProgram.Uniform("uLightDirection"), settings.lightDirection.Normalized());
    SetColor3(meshProgram.Uniform("uLightColor"), settings.lightColor);
    const Color skyAmbient = Mix(Color::White(), horizon, 0.3f);
    SetColor3(meshProgram.Uniform("uAmbientSky"),
              {skyAmbient.r * settings.ambient, skyAmbient.g * settings.ambient, skyAmbient.b * settings.ambient});
    // Light from below is 55% of the ambient level with a slight warm tint: ambient 0.4 gives
    // 0.22, then 0.209, 0.198 and 0.187.
    const float low = settings.ambient * 0.55f;
    SetColor3(meshProgram.Uniform("uAmbientGround"), {low * 0.95f, low * 0.9f, low * 0.85f});
    SetVec3(meshProgram.Uniform("uCameraPosition"), eye);
    SetColor3(meshProgram.Uniform("uFogColor"), horizon);
    glUniform2f(meshProgram.Uniform("uFogRange"), fogStart, fogEnd);
    calls += DrawMeshes(frame.opaque);

    // The sky behind everything opaque (at the far plane, not written to depth): drawn after the
    // meshes, the covered pixels fail the depth test before any shading.
    glDisable(GL_CULL_FACE);
    // Depth writes stay off until the end of Draw while the test stays on. What follows is hidden
    // by opaque meshes but cannot hide anything drawn after it.
    glDepthMask(GL_FALSE);
    skyProgram.Use();
    // Half the view's extent at distance 1: a 60° view gives 0.577 vertically, and 1.026
    // horizontally at 16:9. It comes from the same field of view as the projection, so sky and
    // meshes agree.
    const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * kDegToRad);
    SetVec3(skyProgram.Uniform("uRight"), rotation * Vec3::Right());
    SetVec3(skyProgram.Uniform("uUp"), rotation * Vec3::Up());
    SetVec3(skyProgram.Uniform("uForward"), rotation * Vec3::Forward());
    glUniform2f(skyProgram.Uniform("uTanHalf"), tanHalf * aspect, tanHalf);
    SetColor3(skyProgram.Uniform("uZenith"), zenith);
    SetColor3(skyProgram.Uniform("uHorizon"), horizon);
    SetColor3(skyProgram.Uniform("uGround"), ground);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls;

    glEnable(GL_CULL_FACE);
    // Uniforms belong to their program, so the matrix, light and fog set for the opaque pass still
    // hold after the sky's program was in use.
    meshProgram.Use();
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, and over an
    // opaque pixel it stays 1. The colour factors applied to alpha would lower that opaque pixel
    // to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    calls += DrawMeshes(frame.transparent);
    // Particles and glyphs are flat quads, drawn without culling so their winding does not matter.
    glDisable(GL_CULL_FACE);

    if (!frame.particles.empty()) {
        // Clearing keeps the vector's storage, so later frames with no more particles need no
        // allocation.
        scratch.clear();
        scratch.reserve(frame.particles.size() * kParticleFloats);
        for (const Particle& p : frame.particles)
            scratch.insert(scratch.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                                           p.color.b, p.color.a, p.square ? 1.0f : 0.0f, p.spin});
        billboardProgram.Use();
        glUniformMatrix4fv(billboardProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
        // The camera's own axes let the quads be spread in its plane, whatever way it is turned.
        SetVec3(billboardProgram.Uniform("uCameraRight"), rotation * Vec3::Right());
        SetVec3(billboardProgram.Uniform("uCameraUp"), rotation * Vec3::Up());
        glBindVertexArray(billboardVao);
        Upload(GL_ARRAY_BUFFER, billboardBuffer, scratch.data(), scratch.size() * sizeof(float));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.particles.size()));
        ++calls;
    }

    if (!frame.text.empty() && atlas != 0) {
        size_t quads = frame.text.size() / 4;
        // Bound before the index upload below, because the index buffer binding belongs to
        // whichever vertex array is current.
        glBindVertexArray(textVao);
        if (quads > textIndexQuads) {
            // The index pattern never depends on the text, so it is rebuilt only to grow, at least
            // doubling: 10 quads held and 12 needed makes 20. Shorter texts draw a prefix of it.
            textIndexQuads = std::max<size_t>(quads, textIndexQuads * 2);
            std::vector<uint32_t> indices;
            indices.reserve(textIndexQuads * 6);
            // Two triangles per quad share the diagonal from corner 0 to corner 2, so quad 1 gives
            // 4, 5, 6 and 4, 6, 7.
            for (uint32_t q = 0; q < textIndexQuads; ++q)
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIndices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
        Upload(GL_ARRAY_BUFFER, textBuffer, frame.text.data(), frame.text.size() * sizeof(WorldTextVertex));
        textProgram.Use();
        glUniformMatrix4fv(textProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glUniform1i(textProgram.Uniform("uAtlas"), 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++calls;
    }

    // Depth writes are turned on again and the depth test is left off for whatever is drawn next.
    // Blending stays enabled, and the next Draw turns it off itself.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
