#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

/// The pixels of a drawn frame, RGBA bytes, rows from the bottom up (so At(x, y) uses screen
/// pixels with the origin at the bottom left).
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// Opaque black outside the frame.
    Color At(int x, int y) const;
};

/// Waits until GL has drawn everything asked of it so far (for timing a whole frame).
void WaitForGpu();

/// Reads the frame drawn so far on the current context's surface (the whole viewport), before
/// it is swapped: waits for GL to finish first (the offscreen driver does not flush on swap).
FramePixels ReadFramePixels();

/// Writes the frame drawn so far as an opaque PNG, top row first. False (logged, with the
/// path) when there is nothing to read or the file cannot be written.
bool CaptureFrame(const std::filesystem::path& path);
bool WritePng(const FramePixels& pixels, const std::filesystem::path& path);

}  // namespace engine
