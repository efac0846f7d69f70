#pragma once

// Bullet takes its memory through the physics module's recycler (platform/physics/BulletMemory.h),
// which takes fresh blocks with operator new: AllocationCounter.h counts those, so a benchmark
// counts what reaches the heap, below the recycler, and never Bullet's requests above it. Should
// Bullet's own default path be in use instead, its mallocs are counted here into the same
// counter. Include from one source file of a benchmark program, after AllocationCounter.h.

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <string>

#include "platform/physics/BulletMemory.h"
#include "platform/runtime/BlockRecycler.h"
#include "support/AllocationCounter.h"

namespace bench {
inline void* CountedBulletAlloc(size_t size) {
    CountAllocation();
    return std::malloc(size);
}
inline void CountedBulletFree(void* p) { std::free(p); }
// Internal to the one file that includes this header, so its initialiser always runs.
static const bool kBulletAllocationsCounted = (btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree), true);

/// Checks where Bullet's memory is counted and says it in words for a benchmark's label: a block
/// too big for the recycler must be counted once, and a small block given back and taken again
/// must be counted at most once (once more with no recycler, as under the address sanitizer).
inline std::string BulletCounting() {
    const long long before = Allocations();
    btAlignedFree(btAlignedAlloc(engine::detail::kLargestRecycled * 2, 16));
    const long long big = Allocations() - before;
    btAlignedFree(btAlignedAlloc(48, 16));
    btAlignedFree(btAlignedAlloc(48, 16));
    const long long small = Allocations() - before - big;
    const long long smallExpected = engine::detail::kRecyclesBlocks ? 1 : 2;
    if (big != 1 || small > smallExpected) return "Bullet's memory NOT counted as it reaches the heap";
    return engine::detail::BulletMemoryInstalled() ? "heap allocations counted (Bullet's below its recycler)"
                                                   : "heap allocations counted (Bullet's at its own malloc)";
}
}  // namespace bench
