#pragma once

// Bullet allocates through its own hooks, not through operator new: this counts those too, into
// the same counter as AllocationCounter.h. Include from one source file of a benchmark program,
// after AllocationCounter.h.

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "support/AllocationCounter.h"

namespace bench {
inline void* CountedBulletAlloc(size_t size) {
    CountAllocation();
    return std::malloc(size);
}
inline void CountedBulletFree(void* p) { std::free(p); }
// Internal to the one file that includes this header, so its initialiser always runs.
static const bool kBulletAllocationsCounted = (btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree), true);
}  // namespace bench
