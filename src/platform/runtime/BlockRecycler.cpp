#include "platform/runtime/BlockRecycler.h"

#include <new>
#include <utility>

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = kLargestRecycled / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

/// One thread's returned blocks by size class; given back to the heap when the thread ends.
struct Shelves {
    FreeBlock* heads[kClasses] = {};
    bool closed = false;

    ~Shelves() {
        closed = true;  // blocks returned after this (by later destructors) go to the heap
        for (FreeBlock*& head : heads)
            while (head) ::operator delete(std::exchange(head, head->next));
    }
};

thread_local Shelves tShelves;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* TakeBlock(std::size_t size) {
    if (!kRecyclesBlocks || size == 0 || size > kLargestRecycled || tShelves.closed)
        return ::operator new(size ? size : 1);
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = tShelves.heads[c]) {
        tShelves.heads[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * kGrain);
}

void GiveBackBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kRecyclesBlocks || size == 0 || size > kLargestRecycled || tShelves.closed) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    tShelves.heads[c] = new (block) FreeBlock{tShelves.heads[c]};
}

}  // namespace engine::detail
