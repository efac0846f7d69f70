#include "platform/runtime/SequenceScheduler.h"

#include <cassert>

#include "platform/runtime/Time.h"

#include "platform/scene/Behaviour.h"

namespace engine {

namespace {

/// Moves every node of `from` into `to` (empty), keeping their order.
void Splice(WaitNode& from, WaitNode& to) {
    if (!from.Linked()) return;
    to.next = from.next;
    to.prev = from.prev;
    to.next->prev = &to;
    to.prev->next = &to;
    from.next = from.prev = &from;
}

/// Waits are given in float seconds; a microsecond of slack keeps `WaitSeconds(0.1f)` from
/// slipping a frame because 0.1f is a hair above 0.1.
constexpr double kClockSlack = 1e-6;

bool Due(const WaitNode& n, uint64_t frame, double gameTime, double realTime, bool gameClockMoved) {
    switch (n.kind) {
        case WaitNode::Kind::NextFrame: return frame > n.frame;
        case WaitNode::Kind::GameSeconds: return frame > n.frame && gameClockMoved && gameTime + kClockSlack >= n.until;
        case WaitNode::Kind::RealSeconds: return frame > n.frame && realTime + kClockSlack >= n.until;
        case WaitNode::Kind::Until: return (*n.predicate)();
        case WaitNode::Kind::FixedStep: return true;
    }
    return false;
}

}  // namespace

namespace {
// The roots whose code is on the stack, innermost last. Main thread only.
SequenceRoot* gRunning[SequenceScheduler::kMaxNesting];
int gRunningDepth = 0;
}  // namespace

void SequenceScheduler::Run(SequenceRoot& root, std::coroutine_handle<> innermost) { RunInline(root, innermost); }

inline void SequenceScheduler::RunInline(SequenceRoot& root, std::coroutine_handle<> innermost) {
    const uint64_t events = detail::gSequenceEvents;
    assert(gRunningDepth < kMaxNesting && "sequences start one another too deeply");
    gRunning[gRunningDepth++] = &root;
    try {
        innermost.resume();
    } catch (...) {
        --gRunningDepth;
        root.owner->EndSequence(&root);
        throw;
    }
    --gRunningDepth;
    // The root's record is touched only when some sequence returned or was stopped meanwhile.
    if (events != detail::gSequenceEvents && (root.handle.done() || root.stopRequested))
        root.owner->EndSequence(&root);
}

void SequenceScheduler::Link(WaitNode& node) {
    node.Unlink();
    WaitNode* list = &frameWaits;
    if (node.kind == WaitNode::Kind::NextFrame) list = &nextFrameWaits;
    if (node.kind == WaitNode::Kind::FixedStep) list = &physicsWaits;
    node.LinkFreshBefore(*list);
}


void SequenceScheduler::MakeCurrent(const TimeState& time) {
    detail::gWaitContext = {&time, &nextFrameWaits, &frameWaits, &physicsWaits};
}

bool SequenceScheduler::IsRunning(const SequenceRoot& root) {
    for (int i = 0; i < gRunningDepth; ++i)
        if (gRunning[i] == &root) return true;
    return false;
}

bool SequenceScheduler::RequestStop(SequenceRoot& root) {
    if (!IsRunning(root)) return true;
    root.stopRequested = true;
    ++detail::gSequenceEvents;
    return false;
}

void SequenceScheduler::ResumeFrame(uint64_t frame, double gameTime, double realTime, bool gameClockMoved) {
    // One-frame waits begun before this phase are all due; those begun in it join a fresh list.
    WaitNode next;
    Splice(nextFrameWaits, next);
    while (next.Linked()) {
        WaitNode* n = next.next;
        if (n->frame >= frame) {  // begun earlier in this frame: due in the next one
            n->LinkBefore(nextFrameWaits);
            continue;
        }
        n->Unlink();
        RunInline(*n->root, n->handle);
    }
    WaitNode pending;
    Splice(frameWaits, pending);
    while (pending.Linked()) {
        WaitNode* n = pending.next;
        if (Due(*n, frame, gameTime, realTime, gameClockMoved)) {
            n->Unlink();
            RunInline(*n->root, n->handle);
        } else {
            n->LinkBefore(frameWaits);
        }
    }
}

void SequenceScheduler::ResumePhysicsStep() {
    WaitNode pending;
    Splice(physicsWaits, pending);
    while (pending.Linked()) {
        WaitNode* n = pending.next;
        n->Unlink();
        RunInline(*n->root, n->handle);
    }
}

}  // namespace engine
