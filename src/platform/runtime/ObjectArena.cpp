#include "platform/runtime/ObjectArena.h"

#include <new>

namespace engine::detail {

/// At the start of each chunk; chunks are aligned to their size, so a block finds its chunk by
/// masking its address.
struct alignas(64) ObjectArena::Chunk {
    Chunk* next = nullptr;
    std::uint32_t live = 0;
    std::uint32_t used = 0;
};

namespace {
/// The chunk's header takes its first 64 bytes.
constexpr std::uint32_t kFirstBlock = 64;
constexpr std::size_t Rounded(std::size_t size) {
    return (size + ObjectArena::kAlignment - 1) & ~(ObjectArena::kAlignment - 1);
}
}  // namespace

ObjectArena::~ObjectArena() {
    while (freeChunks) {
        Chunk* c = freeChunks;
        freeChunks = c->next;
        ::operator delete(c, std::align_val_t(kChunkBytes));
    }
    // A chunk with a block still taken stays: freeing it would leave that block dangling.
    if (current && current->live == 0) ::operator delete(current, std::align_val_t(kChunkBytes));
}

ObjectArena::Chunk* ObjectArena::NewChunk() {
    static_assert(sizeof(Chunk) <= kFirstBlock);
    void* memory = ::operator new(kChunkBytes, std::align_val_t(kChunkBytes));
    ++chunkCount;
    return new (memory) Chunk();
}

void ObjectArena::Retire(Chunk* chunk) noexcept {
    chunk->next = freeChunks;
    freeChunks = chunk;
    ++freeCount;
}

void* ObjectArena::Take(std::size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const std::size_t bytes = Rounded(size ? size : 1);
    if (!current || current->used + bytes > kChunkBytes) {
        Chunk* full = current;
        if (freeChunks) {
            current = freeChunks;
            freeChunks = current->next;
            --freeCount;
        } else {
            current = NewChunk();
        }
        current->next = nullptr;
        current->live = 0;
        current->used = kFirstBlock;
        // A full chunk whose blocks are all gone already is reusable at once.
        if (full && full->live == 0) Retire(full);
    }
    void* block = reinterpret_cast<char*>(current) + current->used;
    current->used += static_cast<std::uint32_t>(bytes);
    ++current->live;
    return block;
}

void ObjectArena::GiveBack(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkBytes - 1));
    if (--chunk->live != 0) return;
    if (chunk == current)
        chunk->used = kFirstBlock;  // empty while still the one handing out: start it over
    else
        Retire(chunk);
}

namespace {
// Never destroyed: objects owned by statics may be freed after any other static is gone.
ObjectArena& SceneObjectArena() {
    static ObjectArena* arena = new ObjectArena();
    return *arena;
}
}  // namespace

void* TakeObjectBlock(std::size_t size) {
    if constexpr (kRecyclesBlocks)
        return SceneObjectArena().Take(size);
    else
        return ::operator new(size);
}

void GiveBackObjectBlock(void* block, std::size_t size) noexcept {
    if constexpr (kRecyclesBlocks)
        SceneObjectArena().GiveBack(block, size);
    else
        ::operator delete(block);
}

}  // namespace engine::detail
