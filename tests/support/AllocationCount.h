#pragma once

// Counts the heap allocations a stretch of code makes: include from exactly one source file of a
// test program, since it replaces that program's operator new.
//
//     test::AllocationCount count;
//     DoTheThing();
//     EXPECT_EQ(count.Made(), 0);

#include <atomic>
#include <cstdlib>
#include <new>

namespace test::detail {
inline std::atomic<int> gCounting{0};
inline std::atomic<long long> gAllocations{0};
}  // namespace test::detail

void* operator new(std::size_t size) {
    if (test::detail::gCounting.load(std::memory_order_relaxed) > 0)
        test::detail::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace test {

/// Counts from its making to its end (or to Made()).
class AllocationCount {
public:
    AllocationCount() : before(detail::gAllocations.load()) { ++detail::gCounting; }
    ~AllocationCount() { Stop(); }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    /// Allocations made since the count began; stops counting.
    long long Made() {
        Stop();
        return detail::gAllocations.load() - before;
    }

private:
    void Stop() {
        if (counting) --detail::gCounting;
        counting = false;
    }
    long long before;
    bool counting = true;
};

}  // namespace test
