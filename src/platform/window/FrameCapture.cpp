/*
 * Reads the drawn frame back from GL and writes it as a PNG. ReadFramePixels keeps GL's bottom-up
 * row order, which At relies on, and WritePng turns the rows over for the file. An empty frame
 * travels through as zero sizes and is refused by WritePng.
 */
#include "platform/window/FrameCapture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "platform/log/Log.h"

namespace engine {

Color FramePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Black();
    // Four bytes per pixel: in a frame 10 wide, At(3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

void WaitForGpu() { glFinish(); }

FramePixels ReadFramePixels() {
    FramePixels out;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return out;
    out.width = viewport[2];
    out.height = viewport[3];
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    glFinish();
    // Reads the window's own back buffer, whichever framebuffer was bound. This binding and the
    // pack alignment stay changed afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    return out;
}

bool WritePng(const FramePixels& pixels, const std::filesystem::path& path) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        Log::Error("screenshot '" + path.string() + "': there is no frame to capture");
        return false;
    }
    const size_t row = static_cast<size_t>(pixels.width) * 4;
    std::vector<uint8_t> flipped(pixels.rgba.size());
    for (int y = 0; y < pixels.height; ++y) {
        // In a frame 3 high, output row 0 comes from row 2.
        const uint8_t* src = &pixels.rgba[static_cast<size_t>(pixels.height - 1 - y) * row];
        uint8_t* dst = &flipped[static_cast<size_t>(y) * row];
        for (size_t i = 0; i < row; i += 4) {
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i + 2];
            // Blending may leave any alpha in the frame, so it is replaced to keep the picture
            // opaque.
            dst[i + 3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, flipped.data(), static_cast<int>(row))) {
        Log::Error("screenshot '" + path.string() + "': the file cannot be written");
        return false;
    }
    return true;
}

bool CaptureFrame(const std::filesystem::path& path) { return WritePng(ReadFramePixels(), path); }

}  // namespace engine
