#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

#include "platform/runtime/BlockRecycler.h"
#include "platform/runtime/Time.h"

namespace engine {

class Behaviour;
class SequenceScheduler;
struct SequenceRoot;

namespace detail {
/// Bumped whenever a started sequence returns or is stopped while it runs, so that the scheduler
/// looks at a sequence's bookkeeping only when something happened to one.
inline uint64_t gSequenceEvents = 0;
}  // namespace detail

/// A timed sequence: a C++20 coroutine owned by a behaviour.
///
///     Sequence Blink(int times) {
///         for (int i = 0; i < times; ++i) { Toggle(); co_await WaitSeconds(0.5f); }
///     }
///     StartSequence(Blink(3));
///
/// It runs inside StartSequence up to its first wait, then resumes from the frame loop. It ends
/// when it returns, when stopped, when its behaviour is destroyed, or when its behaviour's object
/// is deactivated (disabling only the behaviour does not stop it). A sequence stopped while it
/// runs finishes the code up to its next wait, then ends there.
///
/// Traps of g++ 12, kept out of the game's code:
///  - never pass a capturing lambda temporary in the same expression as co_await: bind it to a
///    named local first (`auto ready = [&] { ... }; co_await WaitUntil(ready);`);
///  - a sequence must not be a capturing lambda: pass data as parameters.
class Sequence {
public:
    struct promise_type {
        SequenceRoot* root = nullptr;
        std::coroutine_handle<> continuation;

        // Frames come back to the next sequence of their size instead of the heap.
        static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::GiveBackBlock(frame, size); }

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                std::coroutine_handle<> next = h.promise().continuation;
                if (next) return next;
                ++detail::gSequenceEvents;  // an outermost sequence returned
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    /// Awaiting a child sequence runs it inline up to its first wait; the parent goes on when the
    /// child returns. Returning bool (not the child's handle) keeps the stack flat under ASan.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> parent) {
            child.promise().root = parent.promise().root;
            child.resume();
            if (child.done()) return false;
            child.promise().continuation = parent;
            return true;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() const& noexcept { return {handle}; }
    ChildAwaiter operator co_await() const&& noexcept { return {handle}; }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct WaitNode;

/// The waits of one kind, in the order they began. Each entry holds what resuming needs (the
/// coroutine, its root, the frame the wait began in), so that a round reads a flat array and
/// touches a waiting coroutine's frame only to resume it; a wait that goes away while queued
/// blanks its entry. Waits begun while a round is being resumed join the next round.
class WaitQueue {
public:
    struct Entry {
        std::coroutine_handle<> handle;  // null: the wait went away
        SequenceRoot* root;
        uint64_t frame;  // the frame the wait counts from
        WaitNode* node;
    };

    WaitQueue();
    WaitQueue(const WaitQueue&) = delete;
    WaitQueue& operator=(const WaitQueue&) = delete;
    inline ~WaitQueue();

    inline void Push(WaitNode& node, std::coroutine_handle<> handle, SequenceRoot* root, uint64_t frame);
    /// Push's rare path, out of line so that a wait inlined into a sequence stays small.
    void GrowAndPush(WaitNode& node, std::coroutine_handle<> handle, SequenceRoot* root, uint64_t frame);
    void Push(const Entry& e) { Push(*e.node, e.handle, e.root, e.frame); }
    /// The waits begun so far become the round to resume (the previous one must be done).
    void BeginRound() {
        std::swap(waiting, resuming);
        ++round;
    }
    /// The round being resumed.
    std::span<const Entry> Resuming() const { return {resuming.entries.get(), resuming.size}; }
    void EndRound() { resuming.size = 0; }
    size_t WaitingCount() const { return waiting.size; }

private:
    friend struct WaitNode;
    /// A growable array whose append stays small enough to inline into every wait.
    struct Entries {
        std::unique_ptr<Entry[]> entries;
        uint32_t size = 0, capacity = 0;
        void Grow();
    };
    Entries waiting;
    Entries resuming;
    uint32_t round = 0;
};

/// Where a suspended sequence waits: kept in its coroutine frame while it waits, so that waiting
/// and resuming allocate nothing once the queues have grown. Its destructor leaves the queue, so
/// destroying a suspended sequence cancels its wait cleanly.
struct WaitNode {
    enum class Kind : uint8_t { NextFrame, GameSeconds, RealSeconds, Until, FixedStep };

    WaitQueue* queue = nullptr;  // null while not waiting
    // Set when it joins a queue; a wait is made at every co_await, so they are not cleared first.
    uint32_t slot;   // its entry in the queue
    uint32_t round;  // the queue's round when it joined
    double until = 0;
    const std::function<bool()>* predicate = nullptr;
    Kind kind = Kind::NextFrame;

    WaitNode() = default;
    WaitNode(Kind k, double seconds, const std::function<bool()>* pred) : until(seconds), predicate(pred), kind(k) {}
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    ~WaitNode() { Leave(); }

    bool Waiting() const { return queue != nullptr; }
    /// Blanks its entry: in the waits begun this round, or in the round being resumed.
    void Leave() {
        if (!queue) return;
        (round == queue->round ? queue->waiting : queue->resuming).entries[slot].handle = nullptr;
        queue = nullptr;
    }
    /// Its entry was taken to resume it.
    void Resumed() { queue = nullptr; }
};

inline void WaitQueue::Push(WaitNode& node, std::coroutine_handle<> handle, SequenceRoot* root, uint64_t frame) {
    if (waiting.size == waiting.capacity) [[unlikely]] {
        GrowAndPush(node, handle, root, frame);
        return;
    }
    node.queue = this;
    node.slot = waiting.size;
    node.round = round;
    waiting.entries[waiting.size++] = {handle, root, frame, &node};
}

inline WaitQueue::~WaitQueue() {
    // Waits that outlive their scheduler have nowhere to go back to.
    for (const Entries* e : {&waiting, &resuming})
        for (uint32_t i = 0; i < e->size; ++i)
            if (e->entries[i].handle) e->entries[i].node->queue = nullptr;
}

namespace detail {
/// What a wait needs of the current world: its clocks and the scheduler's queues. Set by the World
/// that is current; main thread only. Kept here so that suspending is inlined into each wait.
struct WaitContext {
    const TimeState* time = nullptr;
    WaitQueue* nextFrameWaits = nullptr;  // all due in the next frame: resumed without a check
    WaitQueue* frameWaits = nullptr;      // seconds, real seconds, conditions
    WaitQueue* physicsWaits = nullptr;
};
inline WaitContext gWaitContext;

/// Queues `node` in the current world's scheduler for the sequence whose promise is given.
inline void Suspend(WaitNode& node, std::coroutine_handle<Sequence::promise_type> h) {
    const WaitContext& c = gWaitContext;
    const TimeState& t = *c.time;
    SequenceRoot* root = h.promise().root;
    // A wait begun inside a physics step is due in the same frame's sequence phase.
    const uint64_t frame = t.frameCount - (t.inPhysicsStep ? 1 : 0);
    switch (node.kind) {
        case WaitNode::Kind::NextFrame:
            c.nextFrameWaits->Push(node, h, root, frame);
            return;
        case WaitNode::Kind::FixedStep:
            c.physicsWaits->Push(node, h, root, frame);
            return;
        case WaitNode::Kind::GameSeconds: node.until += t.Now(); break;
        case WaitNode::Kind::RealSeconds: node.until += t.realTime; break;
        case WaitNode::Kind::Until: break;
    }
    c.frameWaits->Push(node, h, root, frame);
}
}  // namespace detail

/// The shape every wait shares: suspend into the scheduler with the given kind.
struct WaitAwaiter {
    explicit WaitAwaiter(WaitNode::Kind kind, double seconds = 0, const std::function<bool()>* predicate = nullptr)
        : node(kind, seconds, predicate) {}
    WaitNode node;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) { detail::Suspend(node, h); }
    void await_resume() noexcept { node.Resumed(); }
};

/// Resumes in the next frame, after the frame callbacks.
inline WaitAwaiter NextFrame() { return WaitAwaiter(WaitNode::Kind::NextFrame); }
/// Resumes in the first frame whose game time reaches now + seconds (never while time is frozen).
inline WaitAwaiter WaitSeconds(float seconds) { return WaitAwaiter(WaitNode::Kind::GameSeconds, seconds); }
/// The same against real time since start-up, whatever the time scale.
inline WaitAwaiter WaitRealSeconds(float seconds) { return WaitAwaiter(WaitNode::Kind::RealSeconds, seconds); }
/// Resumes in the first frame at which the predicate is true (checked once per frame). The
/// predicate must outlive the wait: keep it in a named local of the sequence.
inline WaitAwaiter WaitUntil(const std::function<bool()>& predicate) {
    return WaitAwaiter(WaitNode::Kind::Until, 0, &predicate);
}
/// Resumes after the next physics step.
inline WaitAwaiter WaitForPhysicsStep() { return WaitAwaiter(WaitNode::Kind::FixedStep); }

/// Names a started sequence so that it can be stopped. Safe to keep after the sequence or its
/// owner is gone.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(Behaviour* owner, uint64_t id);
    bool IsRunning() const;
    void Stop() const;
    uint64_t Id() const { return id; }

private:
    uint32_t ownerIndex = 0, ownerGen = 0;
    uint64_t id = 0;
};

}  // namespace engine
