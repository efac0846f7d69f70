/*
 * Checks the arena that supplies memory for small blocks, first directly through Take and
 * GiveBack, then through a World whose objects and components are made and destroyed. The direct
 * tests write into blocks, compare addresses and watch the chunk counts; a block is given back
 * with the size it was taken with. The World tests watch component values and list order, which
 * would go wrong if live blocks overlapped or entries moved badly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/ObjectArena.h"
#include "platform/runtime/World.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

using engine::detail::ObjectArena;

namespace {
std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
}  // namespace

TEST(ObjectArenaTest, BlocksFollowEachOtherAlignedWithoutOverlapping) {
    ObjectArena arena;
    const std::size_t sizes[] = {40, 100, 1, 24, ObjectArena::kLargestBlock};
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        auto* b = static_cast<unsigned char*>(arena.Take(sizes[i]));
        ASSERT_EQ(Address(b) % ObjectArena::kAlignment, 0u) << "block " << i;
        // Each block is filled with its own number, 1 to 5, before the next is taken, so the byte
        // check further down would find a later block that had written over an earlier one.
        std::memset(b, static_cast<int>(i + 1), sizes[i]);
        blocks.push_back(b);
    }
    // Greater or equal rather than equal, because alignment may leave a gap between the end of one
    // block and the start of the next.
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_GE(Address(blocks[i]), Address(blocks[i - 1]) + sizes[i - 1]) << "in creation order, block " << i;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t k = 0; k < sizes[i]; ++k) ASSERT_EQ(blocks[i][k], i + 1) << "block " << i << " byte " << k;
    EXPECT_EQ(arena.ChunkCount(), 1u);
    for (std::size_t i = 0; i < blocks.size(); ++i) arena.GiveBack(blocks[i], sizes[i]);
}

TEST(ObjectArenaTest, AChunkIsReusedOnlyOnceEveryBlockOfItIsBack) {
    ObjectArena arena;
    constexpr std::size_t kSize = 512;
    // Fill the first chunk and start a second one.
    std::vector<void*> first;
    void* second = nullptr;
    // The count turns to 2 on the take that no longer fits the first chunk. That block belongs to
    // the second chunk, and the ones before it to the first.
    while (!second) {
        void* b = arena.Take(kSize);
        if (arena.ChunkCount() == 2)
            second = b;
        else
            first.push_back(b);
    }
    ASSERT_GT(first.size(), 2u);
    // Starts at 1 so that the block at the very start of the chunk is the last one alive.
    for (size_t i = 1; i < first.size(); ++i) arena.GiveBack(first[i], kSize);
    EXPECT_EQ(arena.FreeChunkCount(), 0u) << "one block still alive keeps its chunk";
    arena.GiveBack(first[0], kSize);
    EXPECT_EQ(arena.FreeChunkCount(), 1u);

    // Filling the second chunk moves on to the freed one, not to a new chunk.
    std::vector<void*> more;
    while (arena.FreeChunkCount() == 1) more.push_back(arena.Take(kSize));
    // The loop ended on the take that brought the free count down to 0, so the last block is the
    // first one cut from the reused chunk; any before it came from the second chunk.
    EXPECT_EQ(arena.ChunkCount(), 2u);
    EXPECT_EQ(more.back(), first[0]) << "the freed chunk hands out from its start again";
    arena.GiveBack(second, kSize);
    for (void* b : more) arena.GiveBack(b, kSize);
}

TEST(ObjectArenaTest, TheChunkInUseStartsOverWhenEmptiedAndLargeBlocksGoToTheHeap) {
    ObjectArena arena;
    void* a = arena.Take(64);
    void* b = arena.Take(64);
    arena.GiveBack(b, 64);
    arena.GiveBack(a, 64);
    // With both blocks back, the chunk hands out from its start: a request for 200 bytes gets the
    // address that the first 64-byte block had.
    EXPECT_EQ(arena.Take(200), a);
    arena.GiveBack(a, 200);

    // One byte past the limit is enough to go to the heap, so the chunk count stays at 1.
    void* large = arena.Take(ObjectArena::kLargestBlock + 1);
    std::memset(large, 7, ObjectArena::kLargestBlock + 1);
    EXPECT_EQ(arena.ChunkCount(), 1u);
    arena.GiveBack(large, ObjectArena::kLargestBlock + 1);
}

TEST(ObjectArenaTest, ObjectsAndTheirComponentsLiveThroughTheArena) {
    // Whole sets of objects made, checked and destroyed again: the blocks freed by one set are
    // handed to the next, and none overlaps another that is alive.
    engine::World world;
    struct Marker : engine::Component {
        int value = 0;
    };
    std::vector<engine::Ref<Marker>> refs;
    for (int round = 0; round < 3; ++round) {
        refs.clear();
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Item " + std::to_string(i));
            Marker* m = o->AddComponent<Marker>();
            // Values differ between rounds as well as within one, since i stays below 1000: item 5
            // holds 5, then 1005, then 2005. A value left over from an earlier round would be
            // noticed.
            m->value = round * 1000 + i;
            refs.emplace_back(m);
        }
        for (int i = 0; i < 200; ++i) {
            ASSERT_NE(refs[static_cast<size_t>(i)].Get(), nullptr);
            EXPECT_EQ(refs[static_cast<size_t>(i)]->value, round * 1000 + i);
        }
        // Destruction takes effect in the tick, so the refs can still be followed in this loop;
        // after the tick the same refs read null.
        for (auto& r : refs) engine::Destroy(&r->GetGameObject());
        world.Tick(0.0);
        for (auto& r : refs) EXPECT_EQ(r.Get(), nullptr);
    }
}

TEST(ObjectArenaTest, AComponentListKeepsItsOrderAsItGrowsPastTheLargestBlockAndShrinks) {
    // The list comes from the arena while small and from the heap past the arena's largest block
    // (300 entries are more than 2 KB); removing entries moves the rest down in order.
    engine::World world;
    struct Marker : engine::Component {
        explicit Marker(int v) : value(v) {}
        int value;
    };
    engine::GameObject* o = engine::GameObject::Create("Many");
    constexpr int kCount = 300;
    for (int i = 0; i < kCount; ++i) o->AddComponent<Marker>(i);
    ASSERT_EQ(o->Components().size(), size_t(kCount));
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(static_cast<const Marker&>(*o->Components()[static_cast<size_t>(i)]).value, i);

    std::vector<engine::Component*> odd;
    // Indexes 1, 3, up to 299 give 150 components to destroy. The values 0, 2, up to 298 stay, so
    // index 149 must end up holding 298.
    for (size_t i = 1; i < o->Components().size(); i += 2) odd.push_back(o->Components()[i].get());
    for (engine::Component* c : odd) engine::Destroy(c);
    world.Tick(0.0);
    ASSERT_EQ(o->Components().size(), size_t(kCount / 2));
    for (size_t i = 0; i < o->Components().size(); ++i)
        EXPECT_EQ(static_cast<const Marker&>(*o->Components()[i]).value, static_cast<int>(2 * i));
    engine::Destroy(o);
    world.Tick(0.0);
    EXPECT_EQ(world.FindObject("Many"), nullptr);
}
