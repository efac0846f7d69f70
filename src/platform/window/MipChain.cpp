/*
 * Repeatedly halves a one-channel image, each level made from the one before, until both sides are
 * 1; a 1 × 1 image gives an empty chain.
 */
#include "platform/window/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

/// Halfway between two texels, half up: a bilinear sample between them, as a driver blends.
unsigned Midpoint(unsigned a, unsigned b) { return (a + b + 1) >> 1; }

MipLevel HalfOf(const unsigned char* above, int width, int height) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.texels.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height));
    for (int y = 0; y < level.height; ++y) {
        // The clamp takes effect at height 1, where both source rows are the same row; the columns
        // below work likewise.
        const unsigned char* row0 = above + static_cast<size_t>(std::min(2 * y, height - 1)) * width;
        const unsigned char* row1 = above + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * width;
        unsigned char* out = level.texels.data() + static_cast<size_t>(y) * level.width;
        for (int x = 0; x < level.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            // Rounding happens at each step: 10, 11 over 20, 20 gives 11 and 20, then 16, where
            // the plain average is 15.25.
            out[x] = static_cast<unsigned char>(Midpoint(Midpoint(row0[x0], row0[x1]), Midpoint(row1[x0], row1[x1])));
        }
    }
    return level;
}

}  // namespace

std::vector<MipLevel> BuildMipChain(const unsigned char* texels, int width, int height) {
    std::vector<MipLevel> chain;
    while (width > 1 || height > 1) {
        chain.push_back(HalfOf(texels, width, height));
        // The next pass reads the level just stored, and does so before the chain grows again.
        texels = chain.back().texels.data();
        width = chain.back().width;
        height = chain.back().height;
    }
    return chain;
}

}  // namespace engine
