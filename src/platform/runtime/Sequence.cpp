/*
 * Grows the wait queues' arrays and lets a SequenceHandle reach its sequence. A handle stores its
 * owner's slot index and generation plus an id and resolves them on each call, so with the owner
 * gone IsRunning returns false and Stop does nothing.
 */
#include "platform/runtime/Sequence.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/World.h"

namespace engine {

WaitQueue::WaitQueue() {
    // Room up front for more waits than a level keeps at once, so that a race never grows it.
    waiting.Grow();
    // Both need room, because BeginRound swaps them.
    resuming.Grow();
}

void WaitQueue::Entries::Grow() {
    // 256 entries at first, then 512, 1024 and so on.
    const uint32_t grown = capacity ? capacity * 2 : 256;
    auto bigger = std::make_unique<Entry[]>(grown);
    std::copy(entries.get(), entries.get() + size, bigger.get());
    entries = std::move(bigger);
    capacity = grown;
}

void WaitQueue::GrowAndPush(WaitNode& node, std::coroutine_handle<> handle, SequenceRoot* root, uint64_t frame) {
    waiting.Grow();
    Push(node, handle, root, frame);
}

SequenceHandle::SequenceHandle(Behaviour* owner, uint64_t sequenceId)
    : ownerIndex(owner->SlotIndex()), ownerGen(owner->SlotGeneration()), id(sequenceId) {}

bool SequenceHandle::IsRunning() const {
    auto* owner = static_cast<Behaviour*>(Object::FromHandle(ownerIndex, ownerGen));
    if (!owner) return false;
    SequenceRoot* root = owner->FindSequence(id);
    // A sequence asked to stop may still be found, yet counts as not running.
    return root && !root->stopRequested;
}

void SequenceHandle::Stop() const {
    if (auto* owner = static_cast<Behaviour*>(Object::FromHandle(ownerIndex, ownerGen))) owner->StopSequence(*this);
}

}  // namespace engine
