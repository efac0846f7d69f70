#pragma once

#include <cstdint>

#include "platform/runtime/Sequence.h"
#include "platform/runtime/Time.h"

namespace engine {

/// One started sequence: the outermost coroutine and its owner. Nested sequences share it.
struct SequenceRoot {
    Sequence::Handle handle;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    bool stopRequested = false;

    SequenceRoot() = default;
    SequenceRoot(const SequenceRoot&) = delete;
    static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
    static void operator delete(void* root, std::size_t size) noexcept { detail::GiveBackBlock(root, size); }
    SequenceRoot& operator=(const SequenceRoot&) = delete;
    ~SequenceRoot() {
        if (handle) handle.destroy();
    }
};

/// Holds the waits of suspended sequences and resumes them at their phase of the frame. Waits are
/// nodes living in the coroutine frames, queued by address, so waiting and resuming allocate
/// nothing once the queues have grown.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Makes this scheduler (with these clocks) the one that new waits join.
    void MakeCurrent(const TimeState& time);
    /// The frame phase: resumes what is due, in the order the waits began.
    void ResumeFrame(uint64_t frame, double gameTime, double realTime, bool gameClockMoved);
    /// After a physics step.
    void ResumePhysicsStep();

    /// Runs a root (or the innermost coroutine of one) until it suspends, then ends the root if it
    /// returned or was stopped meanwhile.
    static void Run(SequenceRoot& root, std::coroutine_handle<> innermost);
    /// Whether the root's code is on the stack right now (a sequence may start another).
    static bool IsRunning(const SequenceRoot& root);
    /// Stops a root at its next wait, or at once when it is not running. Returns whether it may
    /// be dropped now.
    static bool RequestStop(SequenceRoot& root);

    /// How deep sequences may start one another synchronously.
    static constexpr int kMaxNesting = 64;

private:
    /// Run with the root recorded at `depth` of the running roots, a slot the caller holds.
    static void RunAt(int depth, SequenceRoot& root, std::coroutine_handle<> innermost);
    /// Resumes the round `queue` holds now: each wait `due` accepts runs, the others wait on.
    template <class IsDue>
    static void ResumeRound(WaitQueue& queue, IsDue&& due);

    WaitQueue nextFrameWaits;
    WaitQueue frameWaits;
    WaitQueue physicsWaits;
};

}  // namespace engine
