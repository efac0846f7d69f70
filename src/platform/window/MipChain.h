#pragma once

#include <vector>

namespace engine {

/// One mip level of a one-channel (R8) texture.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> texels;  // rows of `width`, the first row first
};

/// The mip levels below a one-channel image, down to 1 × 1: each half the size of the one above
/// (at least 1 each way), every texel the 2 × 2 texels above it blended as a bilinear sample at
/// their centre (each row's two halfway, then the two rows halfway, rounding half up; the edge
/// texel counted twice where the level above is odd). The same texels as the software driver's
/// glGenerateMipmap, which builds them far more slowly, through shaders of its own.
std::vector<MipLevel> BuildMipChain(const unsigned char* texels, int width, int height);

}  // namespace engine
