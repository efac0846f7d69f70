#include "platform/runtime/SequenceScheduler.h"

#include <cassert>

#include "platform/runtime/Time.h"

#include "platform/scene/Behaviour.h"

namespace engine {

namespace {

/// Waits are given in float seconds; a microsecond of slack keeps `WaitSeconds(0.1f)` from
/// slipping a frame because 0.1f is a hair above 0.1.
constexpr double kClockSlack = 1e-6;

bool Due(const WaitQueue::Entry& e, uint64_t frame, double gameTime, double realTime, bool gameClockMoved) {
    const WaitNode& n = *e.node;
    switch (n.kind) {
        case WaitNode::Kind::NextFrame: return frame > e.frame;
        case WaitNode::Kind::GameSeconds: return frame > e.frame && gameClockMoved && gameTime + kClockSlack >= n.until;
        case WaitNode::Kind::RealSeconds: return frame > e.frame && realTime + kClockSlack >= n.until;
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

void SequenceScheduler::Run(SequenceRoot& root, std::coroutine_handle<> innermost) {
    assert(gRunningDepth < kMaxNesting && "sequences start one another too deeply");
    const int depth = gRunningDepth++;
    try {
        RunAt(depth, root, innermost);
    } catch (...) {
        --gRunningDepth;
        throw;
    }
    --gRunningDepth;
}

inline void SequenceScheduler::RunAt(int depth, SequenceRoot& root, std::coroutine_handle<> innermost) {
    const uint64_t events = detail::gSequenceEvents;
    gRunning[depth] = &root;
    try {
        innermost.resume();
    } catch (...) {
        gRunning[depth] = nullptr;
        root.owner->EndSequence(&root);
        throw;
    }
    gRunning[depth] = nullptr;
    // The root's record is touched only when some sequence returned or was stopped meanwhile.
    if (events != detail::gSequenceEvents && (root.handle.done() || root.stopRequested))
        root.owner->EndSequence(&root);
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

template <class IsDue>
inline void SequenceScheduler::ResumeRound(WaitQueue& queue, IsDue&& due) {
    queue.BeginRound();
    const std::span<const WaitQueue::Entry> round = queue.Resuming();
    // Waits begun meanwhile join the next round, so the round's size is fixed; entries of waits
    // that went away meanwhile (their sequence stopped or destroyed) have no coroutine.
    const size_t count = round.size();
    size_t rest = 0;  // the first entry neither run nor passed on yet
    // The round's sequences run one after another in one slot of the running roots, taken once
    // for the round rather than pushed and popped around each of them.
    assert(gRunningDepth < kMaxNesting && "sequences start one another too deeply");
    const int depth = gRunningDepth++;
    try {
        for (size_t i = 0; i < count; ++i) {
            const WaitQueue::Entry& e = round[i];
            rest = i;
            if (!e.handle) continue;
            if (!due(e)) {
                queue.Push(e);
                continue;
            }
            rest = i + 1;
            // The wait marks itself resumed when its coroutine goes on (WaitAwaiter::await_resume).
            RunAt(depth, *e.root, e.handle);
        }
    } catch (...) {
        --gRunningDepth;
        // A sequence or a condition threw: the rest of the round waits on for the next one.
        for (size_t i = rest; i < count; ++i)
            if (round[i].handle) queue.Push(round[i]);
        queue.EndRound();
        throw;
    }
    --gRunningDepth;
    queue.EndRound();
}

void SequenceScheduler::ResumeFrame(uint64_t frame, double gameTime, double realTime, bool gameClockMoved) {
    // One-frame waits begun before this frame are all due; those begun earlier in it wait on.
    ResumeRound(nextFrameWaits, [frame](const WaitQueue::Entry& e) { return e.frame < frame; });
    ResumeRound(frameWaits,
                [&](const WaitQueue::Entry& e) { return Due(e, frame, gameTime, realTime, gameClockMoved); });
}

void SequenceScheduler::ResumePhysicsStep() {
    ResumeRound(physicsWaits, [](const WaitQueue::Entry&) { return true; });
}

}  // namespace engine
