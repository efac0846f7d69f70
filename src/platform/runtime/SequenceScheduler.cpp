#include "platform/runtime/SequenceScheduler.h"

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

void SequenceScheduler::Link(WaitNode& node) {
    node.LinkBefore(node.kind == WaitNode::Kind::FixedStep ? physicsWaits : frameWaits);
}

void SequenceScheduler::Run(SequenceRoot& root, std::coroutine_handle<> innermost) {
    root.running = true;
    try {
        innermost.resume();
    } catch (...) {
        root.running = false;
        root.owner->EndSequence(&root);
        throw;
    }
    root.running = false;
    if (root.handle.done() || root.stopRequested) root.owner->EndSequence(&root);
}

void SequenceScheduler::ResumeFrame(uint64_t frame, double gameTime, double realTime, bool gameClockMoved) {
    WaitNode pending;
    Splice(frameWaits, pending);
    while (pending.Linked()) {
        WaitNode* n = pending.next;
        if (Due(*n, frame, gameTime, realTime, gameClockMoved)) {
            n->Unlink();
            Run(*n->root, n->handle);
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
        Run(*n->root, n->handle);
    }
}

}  // namespace engine
