#include "platform/runtime/Sequence.h"

#include <cassert>

#include "platform/runtime/World.h"

namespace engine {

namespace detail {

void Suspend(WaitNode& node, std::coroutine_handle<Sequence::promise_type> h) {
    assert(h.promise().root && "a sequence waits only once a behaviour started it");
    World& world = World::Current();
    const TimeState& t = world.GetTime();
    node.handle = h;
    node.root = h.promise().root;
    // A wait begun inside a physics step is due in the same frame's sequence phase.
    node.frame = t.frameCount - (t.inPhysicsStep ? 1 : 0);
    if (node.kind == WaitNode::Kind::GameSeconds) node.until += t.Now();
    if (node.kind == WaitNode::Kind::RealSeconds) node.until += t.realTime;
    world.Scheduler().Link(node);
}

}  // namespace detail

WaitAwaiter NextFrame() { return WaitAwaiter(WaitNode::Kind::NextFrame); }
WaitAwaiter WaitSeconds(float seconds) { return WaitAwaiter(WaitNode::Kind::GameSeconds, seconds); }
WaitAwaiter WaitRealSeconds(float seconds) { return WaitAwaiter(WaitNode::Kind::RealSeconds, seconds); }
WaitAwaiter WaitForPhysicsStep() { return WaitAwaiter(WaitNode::Kind::FixedStep); }
WaitAwaiter WaitUntil(const std::function<bool()>& predicate) {
    return WaitAwaiter(WaitNode::Kind::Until, 0, &predicate);
}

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
