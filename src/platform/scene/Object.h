#pragma once

#include <cstdint>
#include <vector>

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
