#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/runtime/BlockRecycler.h"

namespace engine::detail {
namespace {

/// Written just before each block handed to Bullet, which gives a block back by its address
/// alone: the size it was taken with and how far into the taken block it starts.
struct BlockHeader {
    std::size_t taken;
    std::size_t offset;
};
/// What every block from operator new (and so from the recycler) is aligned to.
constexpr std::size_t kBaseAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// The header keeps what follows it at the base alignment, so reaching a larger one moves the
// block's start by less than that alignment.
static_assert(sizeof(BlockHeader) % kBaseAlignment == 0);

bool gInstalled = false;

void* TakeForBullet(size_t size, int alignment) {
    // Bullet asks for powers of two (16 almost everywhere).
    const std::size_t align = std::max({static_cast<std::size_t>(alignment > 0 ? alignment : 1), sizeof(BlockHeader),
                                        kBaseAlignment});
    assert((align & (align - 1)) == 0 && "Bullet's alignments are powers of two");
    const std::size_t taken = size + sizeof(BlockHeader) + (align - kBaseAlignment);
    auto* block = static_cast<unsigned char*>(TakeBlock(taken));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block) + sizeof(BlockHeader);
    const std::uintptr_t aligned = (start + align - 1) & ~static_cast<std::uintptr_t>(align - 1);
    unsigned char* user = block + (aligned - reinterpret_cast<std::uintptr_t>(block));
    new (user - sizeof(BlockHeader)) BlockHeader{taken, static_cast<std::size_t>(user - block)};
    return user;
}

void GiveBackFromBullet(void* memory) {
    if (!memory) return;
    auto* user = static_cast<unsigned char*>(memory);
    const BlockHeader header = *reinterpret_cast<const BlockHeader*>(user - sizeof(BlockHeader));
    GiveBackBlock(user - header.offset, header.taken);
}

}  // namespace

void InstallBulletMemory() {
    if (gInstalled) return;
    btAlignedAllocSetCustomAligned(TakeForBullet, GiveBackFromBullet);
    gInstalled = true;
}

bool BulletMemoryInstalled() { return gInstalled; }

}  // namespace engine::detail
