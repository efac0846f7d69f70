#include "platform/scene/Object.h"

namespace engine {

Object::Object() {
    if (!detail::gFreeObjectSlots.empty()) {
        slot = detail::gFreeObjectSlots.back();
        detail::gFreeObjectSlots.pop_back();
        // The slots handed out next are known, and freed slots lie all over the table: asking for
        // an entry a few objects ahead keeps a scene's build from waiting on each one's miss.
        constexpr size_t kAhead = 8;
        const size_t free = detail::gFreeObjectSlots.size();
        if (free >= kAhead) __builtin_prefetch(&detail::gObjectSlots[detail::gFreeObjectSlots[free - kAhead]]);
    } else {
        slot = static_cast<uint32_t>(detail::gObjectSlots.size());
        detail::gObjectSlots.push_back({});
        // Any number of objects may die in one frame (a teardown): the free list has room for
        // every slot, so that a death never grows it.
        if (detail::gFreeObjectSlots.capacity() < detail::gObjectSlots.capacity())
            detail::gFreeObjectSlots.reserve(detail::gObjectSlots.capacity());
    }
    detail::ObjectSlot& s = detail::gObjectSlots[slot];
    s.object = this;
    generation = s.generation;
}

Object::~Object() {
    detail::ObjectSlot& s = detail::gObjectSlots[slot];
    s.object = nullptr;
    ++s.generation;
    detail::gFreeObjectSlots.push_back(slot);
}

}  // namespace engine
