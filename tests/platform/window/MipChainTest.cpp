#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/window/MipChain.h"

using namespace engine;

namespace {

TEST(MipChain, HalvesEachWayDownToOneTexel) {
    struct Case {
        int width, height;
        size_t levels;                         // below the image itself
        std::pair<int, int> first, secondLast;  // sizes of the first level and the one before 1 × 1
    };
    const Case cases[] = {
        {4, 4, 2, {2, 2}, {2, 2}},
        {1024, 2048, 11, {512, 1024}, {1, 2}},  // the font atlas grown tall
        {4, 1, 2, {2, 1}, {2, 1}},
        {5, 3, 2, {2, 1}, {2, 1}},
        {1, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> image(static_cast<size_t>(c.width * c.height), 7);
        const std::vector<MipLevel> chain = BuildMipChain(image.data(), c.width, c.height);
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_EQ(chain.size(), c.levels) << name;
        if (chain.empty()) continue;
        EXPECT_EQ(std::make_pair(chain.front().width, chain.front().height), c.first) << name;
        EXPECT_EQ(std::make_pair(chain.back().width, chain.back().height), std::make_pair(1, 1)) << name;
        if (chain.size() > 1) {
            const MipLevel& before = chain[chain.size() - 2];
            EXPECT_EQ(std::make_pair(before.width, before.height), c.secondLast) << name;
        }
        for (const MipLevel& level : chain) {
            ASSERT_EQ(level.texels.size(), static_cast<size_t>(level.width * level.height)) << name;
            for (unsigned char t : level.texels) ASSERT_EQ(t, 7) << name << ": an even image stays even";
        }
    }
}

TEST(MipChain, EachTexelBlendsTheFourAboveItRowsFirstRoundingHalfUp) {
    // 4 × 2: the left block a glyph's edge, the right one a checker of ink and paper.
    const unsigned char image[] = {0, 255, 255, 0,  //
                                   255, 255, 0, 255};
    const std::vector<MipLevel> chain = BuildMipChain(image, 4, 2);
    ASSERT_EQ(chain.size(), 2u);
    ASSERT_EQ(chain[0].texels.size(), 2u);
    EXPECT_EQ(chain[0].texels[0], 192);  // rows 127.5 → 128 and 255, then 191.5 → 192 (a plain mean: 191)
    EXPECT_EQ(chain[0].texels[1], 128);  // rows 128 and 128
    EXPECT_EQ(chain[1].texels[0], 160);  // (192 + 128) / 2

    // An odd edge counts its last row and column twice: 3 × 3 to 1 × 1 reads the top-left four.
    const unsigned char odd[] = {10, 20, 250,  //
                                 30, 40, 250,  //
                                 250, 250, 250};
    const std::vector<MipLevel> small = BuildMipChain(odd, 3, 3);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].texels[0], 25);  // rows 15 and 35
}

}  // namespace
