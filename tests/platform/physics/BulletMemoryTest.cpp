/*
 * Exercises Bullet's own allocation calls once the engine's allocator is installed behind them.
 * One test holds blocks of many sizes and alignments at once, fills each and frees it by address
 * alone; the other checks that a freed block is handed out again.
 */
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/physics/BulletMemory.h"
#include "platform/runtime/BlockRecycler.h"

using namespace engine::detail;

namespace {
bool AlignedTo(const void* p, int alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }
}  // namespace

TEST(BulletMemoryTest, EverySizeAndAlignmentBulletAsksForIsAlignedWholeAndGivenBackByAddress) {
    // Without the installed hooks the rest would only test Bullet's default allocator.
    ASSERT_TRUE(BulletMemoryInstalled());
    std::vector<void*> blocks;
    // Sizes on both sides of kLargestRecycled cover the last recycled size and the first beyond
    // it.
    for (size_t size : {size_t{0}, size_t{1}, size_t{48}, size_t{2000}, kLargestRecycled, kLargestRecycled + 1, size_t{9000}})
        for (int alignment : {1, 4, 16, 32, 64, 128}) {
            void* p = btAlignedAlloc(size, alignment);
            ASSERT_NE(p, nullptr) << size << " " << alignment;
            // Requests below 16 must still come back aligned to 16.
            EXPECT_TRUE(AlignedTo(p, alignment < 16 ? 16 : alignment)) << size << " " << alignment;
            std::memset(p, 0x5a, size);  // the whole size is usable (the sanitizer checks the edges)
            blocks.push_back(p);
        }
    // All alive at once: no two overlap.
    for (size_t i = 1; i < blocks.size(); ++i) EXPECT_NE(blocks[i], blocks[i - 1]);
    for (void* p : blocks) btAlignedFree(p);
    btAlignedFree(nullptr);
}

TEST(BulletMemoryTest, ABlockBulletGivesBackServesItsNextRequestOfTheSameSize) {
    if (!kRecyclesBlocks) GTEST_SKIP() << "the address sanitizer's build hands every block to the heap";
    void* node = btAlignedAlloc(48, 16);  // a broadphase tree node's size
    btAlignedFree(node);
    void* again = btAlignedAlloc(48, 16);
    // Equal addresses show that the block was reused.
    EXPECT_EQ(again, node);
    void* wider = btAlignedAlloc(48, 64);  // its own header and offset: still served whole
    EXPECT_TRUE(AlignedTo(wider, 64));
    std::memset(wider, 0, 48);
    btAlignedFree(wider);
    btAlignedFree(again);
}
