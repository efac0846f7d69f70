#pragma once

// Where a benchmark's allocations come from. While armed, each allocation counted by
// AllocationCounter.h keeps its call stack, in storage made up front so that keeping it allocates
// nothing; the stacks of a stretch worth looking at are then written to a file, the others
// dropped. Each frame is written as `module(+offset)`: `addr2line -f -C -i -e module offset`
// names it. Include from one source file of a benchmark program, after AllocationCounter.h.

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "support/AllocationCounter.h"

namespace bench {

class AllocationStacks {
public:
    static constexpr int kDepth = 40;
    static constexpr int kCapacity = 2048;

    /// Stacks go to `path` (made anew); none are kept until Arm.
    explicit AllocationStacks(const char* path) : fd(open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now: its first use allocates
        gAllocationHook.store(&Keep);
    }
    ~AllocationStacks() {
        gAllocationHook.store(nullptr);
        if (fd >= 0) close(fd);
    }
    AllocationStacks(const AllocationStacks&) = delete;
    AllocationStacks& operator=(const AllocationStacks&) = delete;

    bool Open() const { return fd >= 0; }
    void Arm() {
        count = 0;
        armed = true;
    }
    /// Stops keeping; Write or Drop what was kept.
    void Disarm() { armed = false; }
    void Drop() { count = 0; }
    /// The stacks kept since Arm, under a heading line `title`.
    void Write(const char* title) {
        if (fd < 0 || count == 0) return;
        dprintf(fd, "== %s: %d allocations\n", title, count);
        for (int i = 0; i < count && i < kCapacity; ++i) {
            dprintf(fd, "-- allocation %d\n", i + 1);
            backtrace_symbols_fd(stacks[i], depths[i], fd);
        }
        count = 0;
    }

private:
    static void Keep() {
        if (!armed || inside) return;
        inside = true;  // an unwinder that allocates is not followed into
        if (count < kCapacity) depths[count] = backtrace(stacks[count], kDepth);
        ++count;
        inside = false;
    }

    int fd;
    static inline bool armed = false;
    static inline bool inside = false;
    static inline int count = 0;
    static inline void* stacks[kCapacity][kDepth];
    static inline int depths[kCapacity];
};

}  // namespace bench
