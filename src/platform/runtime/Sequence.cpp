#include "platform/runtime/Sequence.h"

#include <cassert>

#include "platform/runtime/World.h"

namespace engine {


SequenceHandle::SequenceHandle(Behaviour* owner, uint64_t sequenceId)
    : ownerIndex(owner->SlotIndex()), ownerGen(owner->SlotGeneration()), id(sequenceId) {}

bool SequenceHandle::IsRunning() const {
    auto* owner = static_cast<Behaviour*>(Object::FromHandle(ownerIndex, ownerGen));
    if (!owner) return false;
    SequenceRoot* root = owner->FindSequence(id);
    return root && !root->stopRequested;
}

void SequenceHandle::Stop() const {
    if (auto* owner = static_cast<Behaviour*>(Object::FromHandle(ownerIndex, ownerGen))) owner->StopSequence(*this);
}

}  // namespace engine
