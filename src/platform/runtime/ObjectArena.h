#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/runtime/BlockRecycler.h"

namespace engine::detail {

/// Memory for scene objects and their components, handed out in creation order from large
/// chunks. A scene load makes thousands of small objects and frees them all together at the next
/// load: side by side in creation order, building and tearing down a scene walk memory in
/// sequence instead of hopping across the heap, and a free costs a count. A chunk is reused once
/// every block taken from it has been freed; one block still alive keeps its chunk. Main thread only.
class ObjectArena {
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    /// Bigger requests go to the heap.
    static constexpr std::size_t kLargestBlock = 2048;
    static constexpr std::size_t kAlignment = alignof(std::max_align_t);

    ObjectArena() = default;
    /// Gives the chunks back to the heap; every block must have been freed.
    ~ObjectArena();
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

    void* Take(std::size_t size);
    /// `size` must be the size the block was taken with.
    void GiveBack(void* block, std::size_t size) noexcept;

    /// Chunks held, in use or waiting to be reused (for tests and benchmarks).
    std::size_t ChunkCount() const { return chunkCount; }
    std::size_t FreeChunkCount() const { return freeCount; }

private:
    struct Chunk;
    Chunk* NewChunk();
    void Retire(Chunk* chunk) noexcept;

    Chunk* current = nullptr;
    Chunk* freeChunks = nullptr;
    std::size_t chunkCount = 0;
    std::size_t freeCount = 0;
};

/// The arena that scene objects are made in (the heap under the address sanitizer, so that a use
/// of a destroyed object is still caught there).
void* TakeObjectBlock(std::size_t size);
void GiveBackObjectBlock(void* block, std::size_t size) noexcept;

/// Storage from the same arena, for a list that lives and dies with a scene object (its
/// components): made beside the object instead of somewhere on the heap, and freed for a count.
template <class T>
struct ObjectArenaAllocator {
    using value_type = T;
    ObjectArenaAllocator() noexcept = default;
    template <class U>
    ObjectArenaAllocator(const ObjectArenaAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeObjectBlock(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { GiveBackObjectBlock(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const ObjectArenaAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
