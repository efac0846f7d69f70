/*
 * Checks that memory given back is handed out again for requests of the same size class, and that
 * sizes outside the classes still work. A block must be given back with the size it was requested
 * with.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/runtime/BlockRecycler.h"

using namespace engine::detail;

TEST(BlockRecyclerTest, AReturnedBlockServesTheNextRequestOfItsSizeOnly) {
    if (!kRecyclesBlocks) GTEST_SKIP() << "the address sanitizer's build hands every block to the heap";
    void* block = TakeBlock(100);
    std::memset(block, 0xab, 100);
    GiveBackBlock(block, 100);
    void* bigger = TakeBlock(300);  // another size class: not the returned block
    EXPECT_NE(bigger, block);
    void* again = TakeBlock(90);  // the same class as 100 bytes
    // 90 and 100 bytes fall in the same 128 byte class.
    EXPECT_EQ(again, block);
    std::memset(again, 0, 128);  // the whole class's size is usable
    GiveBackBlock(again, 90);
    GiveBackBlock(bigger, 300);
}

TEST(BlockRecyclerTest, BlocksBeyondTheLargestClassAndEmptyRequestsStillWork) {
    void* large = TakeBlock(kLargestRecycled + 1);
    void* empty = TakeBlock(0);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(empty, nullptr);
    std::memset(large, 1, kLargestRecycled + 1);
    GiveBackBlock(large, kLargestRecycled + 1);
    GiveBackBlock(empty, 0);
    // Giving back null is allowed and does nothing harmful.
    GiveBackBlock(nullptr, 64);
}
