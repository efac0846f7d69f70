#include "platform/scene/Object.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {
uint32_t TakeSlot() {
    using namespace detail;
    for (size_t w = gLowestFreeSlotWord; w < gFreeSlotBits.size(); ++w) {
        if (gFreeSlotBits[w] == 0) continue;
        gLowestFreeSlotWord = w;
        const auto bit = static_cast<uint32_t>(std::countr_zero(gFreeSlotBits[w]));
        gFreeSlotBits[w] &= gFreeSlotBits[w] - 1;
        return static_cast<uint32_t>(w) * 64 + bit;
    }
    gLowestFreeSlotWord = gFreeSlotBits.size();
    const auto slot = static_cast<uint32_t>(gObjectSlots.size());
    gObjectSlots.push_back({});
    // Any number of objects may die in one frame (a teardown): the free bits cover every slot the
    // table has room for, so that a death never grows them.
    const size_t words = (gObjectSlots.capacity() + 63) / 64;
    if (gFreeSlotBits.size() < words) gFreeSlotBits.resize(words, 0);
    return slot;
}
}  // namespace

Object::Object() : slot(TakeSlot()) {
    detail::ObjectSlot& s = detail::gObjectSlots[slot];
    s.object = this;
    generation = s.generation;
}

Object::~Object() {
    detail::ObjectSlot& s = detail::gObjectSlots[slot];
    s.object = nullptr;
    ++s.generation;
    const size_t word = slot / 64;
    detail::gFreeSlotBits[word] |= uint64_t{1} << (slot % 64);
    detail::gLowestFreeSlotWord = std::min(detail::gLowestFreeSlotWord, word);
}

}  // namespace engine
