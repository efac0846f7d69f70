/*
 * Draws a frame of a world: the 3D scene through its main camera, then the canvases over it.
 * Create builds both sub-renderers and uploads the font's atlas as one mipmapped texture, which
 * both passes share. Creating, rendering and destroying all make GL calls, so they need the GL
 * context to be current. The scene and quad buffers are members, refilled by each Render, and
 * stats describes the latest frame only.
 */
#include "platform/window/Renderer.h"

#include <epoxy/gl.h>

#include <chrono>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/window/CanvasRenderer.h"
#include "platform/window/Font.h"
#include "platform/window/MipChain.h"
#include "platform/window/SceneRenderer.h"

namespace engine {

namespace {
constexpr Color kNoCameraBackground{0.12f, 0.12f, 0.14f, 1.0f};
}

// A missing font is logged but does not stop creation: the null font is passed on and the atlas
// step is skipped.
std::unique_ptr<Renderer> Renderer::Create(GlProfile profile) {
    std::shared_ptr<const Font> font;
    if (auto file = Font::FindDefaultFile())
        font = Font::Load(*file);
    else
        Log::Error("renderer: no font found (set RACER_FONT, add content/fonts/DejaVuSans.ttf, or install "
                   "fonts-dejavu-core); texts will not show");
    return Create(profile, std::move(font));
}

std::unique_ptr<Renderer> Renderer::Create(GlProfile profile, std::shared_ptr<const Font> font) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->scene = std::make_unique<SceneRenderer>(profile);
    r->canvas = std::make_unique<CanvasRenderer>(profile);
    // Checked before the font is installed, so a failed creation leaves the current text metrics
    // alone.
    if (!r->scene->IsValid() || !r->canvas->IsValid()) {
        Log::Error("renderer: the shaders for " + std::string(GlProfileName(profile)) + " do not build");
        return nullptr;
    }
    r->font = std::move(font);
    if (r->font) {
        glGenTextures(1, &r->atlas);
        glBindTexture(GL_TEXTURE_2D, r->atlas);
        // Atlas rows are packed one byte per texel. GL's default alignment of 4 would expect
        // padded rows and misread narrow levels, such as one 2 texels wide.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, r->font->AtlasWidth(), r->font->AtlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, r->font->AtlasPixels().data());
        // Mipmaps made here rather than by glGenerateMipmap, which a software driver runs
        // through shaders of its own and which was most of the renderer's start.
        const std::vector<MipLevel> mips =
            BuildMipChain(r->font->AtlasPixels().data(), r->font->AtlasWidth(), r->font->AtlasHeight());
        // The chain leaves out the full-size image, so its entry i is GL level i + 1.
        for (size_t i = 0; i < mips.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_R8, mips[i].width, mips[i].height, 0, GL_RED,
                         GL_UNSIGNED_BYTE, mips[i].texels.data());
        // An 8 × 8 atlas has three smaller levels (4, 2, 1), so the last level is 3. Naming it
        // keeps GL from expecting levels that were not uploaded.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(mips.size()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The text metrics are global, so text is now measured with the same font that is drawn.
        SetTextMetrics(r->font);
    }
    return r;
}

Renderer::~Renderer() {
    // Withdrawn only while they are still this renderer's, as another font may have been installed
    // since.
    if (font && &CurrentTextMetrics() == font.get()) SetTextMetrics(nullptr);
    if (atlas) glDeleteTextures(1, &atlas);
}

void Renderer::Render(World& world, int width, int height) {
    auto start = std::chrono::steady_clock::now();
    stats = {};
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
    glViewport(0, 0, width, height);
    RenderState::Of(world).WillDraw();  // what only shows is posed for this frame
    Camera* camera = Camera::Main(world);
    if (camera) {
        auto gather = Clock::now();
        const Mat4 viewProjection = CameraViewProjection(*camera);
        // Gathering is timed apart from drawing; the canvas pass below adds its share to the same
        // figure.
        CollectScene(world, font.get(), camera->GetTransform().Position(), frame, &viewProjection);
        stats.gatherMilliseconds += since(gather);
        stats.meshInstances = frame.InstanceCount();
        stats.particles = frame.particles.size();
        stats.drawCalls += scene->Draw(frame, *camera, width, height, settings, atlas);
    } else {
        // No scene is drawn without a camera, so the clear is done here; otherwise old pixels
        // could remain behind the canvases.
        glClearColor(kNoCameraBackground.r, kNoCameraBackground.g, kNoCameraBackground.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    auto gather = Clock::now();
    quads.clear();
    painter.Paint(world, font.get(), quads);
    stats.gatherMilliseconds += since(gather);
    stats.canvasQuads = quads.size();
    // Comes after the scene, so that the interface lies on top of it.
    stats.drawCalls += canvas->Draw(quads, width, height, atlas);
    // Measures the time spent in this call; the GPU may still be working on the commands when it
    // ends.
    stats.cpuMilliseconds = since(start);
}

}  // namespace engine
