#pragma once

#include <vector>

#include "platform/window/CanvasBatch.h"
#include "platform/window/GlShader.h"

namespace engine {

/// Draws canvas quads in the order given, in one draw call, over whatever is on the surface,
/// on the GL context that is current.
class CanvasRenderer {
public:
    explicit CanvasRenderer(GlProfile profile);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    bool IsValid() const { return program.IsValid(); }
    /// Returns the number of draw calls made (0 with nothing to draw). `atlas` is the font's
    /// texture (0: none).
    int Draw(const std::vector<CanvasQuad>& quads, int width, int height, unsigned atlas);

private:
    GlProgram program;
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    size_t vertexCapacity = 0, indexQuads = 0;
    std::vector<CanvasVertex> vertices;
};

}  // namespace engine
