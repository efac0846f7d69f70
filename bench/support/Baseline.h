#pragma once

#include <memory>
#include <vector>

namespace bench {

/// An object with one virtual callback, defined in another translation unit so that calls to it
/// are real indirect calls.
struct VirtualTarget {
    virtual ~VirtualTarget() = default;
    virtual void Call() = 0;
};

/// `count` heap objects of a type the caller cannot see, each with an empty callback.
std::vector<std::unique_ptr<VirtualTarget>> MakeVirtualTargets(int count);

}  // namespace bench
