#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/runtime/ObjectArena.h"

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
/// Every live object has a slot; a slot's generation rises when its object dies, which is how a
/// Ref notices. Slot 0 is never used, so a default Ref is null. Main thread only.
inline std::vector<ObjectSlot> gObjectSlots(1);
inline std::vector<uint32_t> gFreeObjectSlots;
}  // namespace detail

/// Root of everything that lives in a scene (scene objects and their components). Not copyable;
/// reached from other objects only through Ref<T>, which reads null once the object is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Made in the scene object arena, side by side in creation order (see ObjectArena). The
    // virtual destructor hands the complete object's size back.
    static void* operator new(std::size_t size) { return detail::TakeObjectBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::GiveBackObjectBlock(block, size); }
    // An over-aligned component comes from the heap.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    uint32_t SlotIndex() const { return slot; }
    uint32_t SlotGeneration() const { return generation; }

    /// The live object behind a handle, or null once it was destroyed.
    static Object* FromHandle(uint32_t index, uint32_t gen) {
        if (index == 0 || index >= detail::gObjectSlots.size()) return nullptr;
        const detail::ObjectSlot& s = detail::gObjectSlots[index];
        return s.generation == gen ? s.object : nullptr;
    }

private:
    uint32_t slot;
    uint32_t generation;
};

}  // namespace engine
