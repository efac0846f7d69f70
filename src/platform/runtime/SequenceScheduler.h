#pragma once

#include <cstdint>

#include "platform/runtime/Sequence.h"

namespace engine {

/// One started sequence: the outermost coroutine and its owner. Nested sequences share it.
struct SequenceRoot {
    Sequence::Handle handle;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    bool running = false;
    bool stopRequested = false;

    SequenceRoot() = default;
    SequenceRoot(const SequenceRoot&) = delete;
    SequenceRoot& operator=(const SequenceRoot&) = delete;
    ~SequenceRoot() {
        if (handle) handle.destroy();
    }
};

/// Holds the waits of suspended sequences and resumes them at their phase of the frame. Waits are
/// intrusive nodes living in the coroutine frames, so waiting and resuming allocate nothing.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    void Link(WaitNode& node);
    /// The frame phase: resumes what is due, in the order the waits began.
    void ResumeFrame(uint64_t frame, double gameTime, double realTime, bool gameClockMoved);
    /// After a physics step.
    void ResumePhysicsStep();

    /// Runs a root (or the innermost coroutine of one) until it suspends, then ends the root if it
    /// returned or was stopped meanwhile.
    static void Run(SequenceRoot& root, std::coroutine_handle<> innermost);

private:
    WaitNode frameWaits;
    WaitNode physicsWaits;
};

}  // namespace engine
