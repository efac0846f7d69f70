/*
 * Uploads a list of canvas quads and draws them with one indexed call, blended in list order. The
 * constructor records the vertex layout and the index buffer in a vertex array; Draw turns the
 * quads into vertices with AppendQuad, grows the GL buffers when needed, sets the state and draws.
 * The buffers live as long as the object, so creating, drawing and destroying all need the GL
 * context current.
 */
#include "platform/window/CanvasRenderer.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/window/Shaders.h"

namespace engine {

namespace {
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
// Must equal the sum of the attribute sizes in the constructor, 2 + 2 + 4 + 4 + 4 + 4; a new
// vertex field has to be added there and in the shader too.
static_assert(sizeof(CanvasVertex) == 20 * sizeof(float));
}  // namespace

CanvasRenderer::CanvasRenderer(GlProfile profile)
    : program("canvas", profile, shaders::kCanvasVertex, shaders::kCanvasFragment) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = sizeof(CanvasVertex);
    // In CanvasVertex order, at byte offsets 0, 8, 16, 32, 48 and 64.
    const GLint sizes[6] = {2, 2, 4, 4, 4, 4};
    size_t at = 0;
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, Offset(at));
        at += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    // The vertex array remembers this binding, so it must be made while vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vao);
}

int CanvasRenderer::Draw(const std::vector<CanvasQuad>& quads, int width, int height, unsigned atlas) {
    if (quads.empty() || !program.IsValid()) return 0;
    vertices.clear();
    vertices.reserve(quads.size() * 4);
    for (const CanvasQuad& q : quads) AppendQuad(q, vertices);

    glBindVertexArray(vao);
    // The indices depend only on a quad's position in the list, so they are rebuilt just when more
    // quads come than ever before. Quad 1 uses 4, 5, 6 and 4, 6, 7. Growing from 100 to 130 quads
    // makes room for 200.
    if (quads.size() > indexQuads) {
        indexQuads = std::max(quads.size(), indexQuads * 2);
        std::vector<uint32_t> indices;
        indices.reserve(indexQuads * 6);
        for (uint32_t q = 0; q < indexQuads; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (vertices.size() > vertexCapacity) {
        // Twice the need, so a slowly growing interface seldom reallocates.
        vertexCapacity = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity * sizeof(CanvasVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(CanvasVertex)),
                    vertices.data());

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // A mirrored placement reverses a quad's winding, and culling could drop it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    glUniform2f(program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glUniform1i(program.Uniform("uAtlas"), 0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.size() * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

}  // namespace engine
