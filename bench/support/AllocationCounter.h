#pragma once

// Counts heap allocations in a benchmark program by replacing the global allocation functions.
// Include from exactly one source file of each benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
/// Called after each counted allocation while set (support/AllocationStacks.h sets it).
inline std::atomic<void (*)()> gAllocationHook{nullptr};
inline void CountAllocation() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void (*hook)() = gAllocationHook.load(std::memory_order_relaxed)) hook();
}
}  // namespace bench

// The replacements pair malloc with free; g++ 12 flags the pairing of new with free even here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#pragma GCC diagnostic pop
