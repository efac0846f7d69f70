#pragma once

#include <array>
#include <vector>

#include "platform/window/GlShader.h"
#include "platform/window/RenderSettings.h"
#include "platform/window/SceneCollector.h"

namespace engine {

class Camera;

/// The 3D pass on the GL context that is current: sky, primitive meshes (one instanced draw
/// per mesh kind, opaque then see-through), effect particles (one draw) and 3D texts (one
/// draw). Create it with the context current, and destroy it before the context goes.
class SceneRenderer {
public:
    explicit SceneRenderer(GlProfile profile);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Every program compiled and linked.
    bool IsValid() const;
    /// Draws `frame` as `camera` sees it on a `width` × `height` surface; returns the number of
    /// draw calls made. `atlas` is the font's texture (0: none).
    int Draw(const SceneFrame& frame, const Camera& camera, int width, int height, const RenderSettings& settings,
             unsigned atlas);

private:
    struct MeshBuffers {
        unsigned vao = 0, vertices = 0, indices = 0, instances = 0;
        int indexCount = 0;
    };
    int DrawMeshes(const std::array<std::vector<MeshInstance>, kDrawMeshCount>& lists);

    GlProgram meshProgram, skyProgram, billboardProgram, textProgram;
    std::array<MeshBuffers, kDrawMeshCount> meshes{};
    unsigned skyVao = 0;
    unsigned billboardVao = 0, billboardBuffer = 0;
    unsigned textVao = 0, textBuffer = 0, textIndices = 0;
    size_t textIndexQuads = 0;
    std::vector<float> scratch;
};

/// World to GL clip space as the camera sees (its field of view, aspect and clip planes).
Mat4 CameraViewProjection(const Camera& camera);

}  // namespace engine
