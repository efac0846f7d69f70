/*
 * Supplies heap objects whose virtual call does nothing but act as a compiler memory barrier,
 * leaving the dispatch itself to be timed.
 */
#include "support/Baseline.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {
struct EmptyTarget final : VirtualTarget {
    void Call() override { benchmark::ClobberMemory(); }
};
}  // namespace

std::vector<std::unique_ptr<VirtualTarget>> MakeVirtualTargets(int count) {
    std::vector<std::unique_ptr<VirtualTarget>> out;
    for (int i = 0; i < count; ++i) out.push_back(std::make_unique<EmptyTarget>());
    return out;
}

}  // namespace bench
