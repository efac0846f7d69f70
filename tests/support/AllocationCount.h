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

// Every form that pairs with the plain deletes below comes from malloc, so that each delete
// frees what its own form made (the sanitizer checks the pairs).
namespace test::detail {
inline void* CountedMalloc(std::size_t size) noexcept {
    if (gCounting.load(std::memory_order_relaxed) > 0) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace test::detail

void* operator new(std::size_t size) {
    if (void* p = test::detail::CountedMalloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = test::detail::CountedMalloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return test::detail::CountedMalloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return test::detail::CountedMalloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
