#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Sequence.h"
#include "platform/runtime/SequenceScheduler.h"  // complete SequenceRoot for derived constructors
#include "platform/scene/Component.h"

namespace engine {

class Collider;
struct Collision;

/// A component with per-step callbacks, timed sequences and delayed calls.
///
/// OnCreate       once, when the component is created (an inactive object's wait for activation)
/// OnEnable       each time it becomes enabled and its object active in the hierarchy; subscribe here
/// OnStart        once, before its first physics step, frame or after-frame callback
/// OnPhysicsStep, OnFrame, OnAfterFrame   each physics step, each frame, after each frame
/// OnTriggerEnter/Stay/Exit, OnCollisionStay   from the physics step; delivered to disabled
///                behaviours too, never to those on inactive objects
/// OnDisable      each time it stops being enabled and active; unsubscribe here
/// OnDestroy      once, when destroyed
///
/// The order inside a frame is stated once, in World.h. The base callbacks are empty; the frame
/// loop stops calling a per-step callback that a class does not override, and the physics a
/// stay callback.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    /// Runs `sequence` at once up to its first wait. Fails (logged, nothing runs) on an object
    /// that is inactive in the hierarchy.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();
    size_t RunningSequenceCount() const { return sequences.size(); }

    /// Calls `method` on this behaviour after `delay` seconds of game time (negative counts as
    /// zero), in the frame phase before the frame callbacks. Deactivating the object or disabling
    /// the behaviour does not cancel it; destroying the behaviour does.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        ScheduleInvoke(static_cast<Method>(method), delay);
    }
    /// True from scheduling until the call has run.
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return InvokePending(static_cast<Method>(method));
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokes(static_cast<Method>(method));
    }
    void CancelAllInvokes() { CancelInvokes(nullptr); }

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) { overrides &= ~kTriggerStayBit; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionStay(const Collision&) { overrides &= ~kCollisionStayBit; }
    /// False once the base callback ran: the class does not override it, and the physics stops
    /// telling it (the stays come every step).
    bool MayHandleTriggerStay() const { return (overrides & kTriggerStayBit) != 0; }
    bool MayHandleCollisionStay() const { return (overrides & kCollisionStayBit) != 0; }

protected:
    Behaviour() { asBehaviour = this; }

    /// Room for `count` sequences running at once, made now (at load) rather than by the first
    /// StartSequence, which may come in the middle of a race.
    void ReserveSequences(size_t count) { sequences.reserve(count); }

    virtual void OnStart() {}
    virtual void OnPhysicsStep() { overrides &= ~kPhysicsStepBit; }
    virtual void OnFrame() { overrides &= ~kFrameBit; }
    virtual void OnAfterFrame() { overrides &= ~kAfterFrameBit; }

private:
    friend class World;
    friend class Lifecycle;
    friend class SequenceScheduler;
    friend class SequenceHandle;

    using Method = void (Behaviour::*)();
    void ScheduleInvoke(Method method, float delay);
    bool InvokePending(Method method) const;
    void CancelInvokes(Method method);

    SequenceRoot* FindSequence(uint64_t id) const;
    bool IsDestroyRequestedOrGone() const;
    /// Drops a finished or stopped sequence (its frame is destroyed).
    void EndSequence(SequenceRoot* root);

    static constexpr uint8_t kPhysicsStepBit = 1, kFrameBit = 2, kAfterFrameBit = 4, kTriggerStayBit = 8,
                             kCollisionStayBit = 16;
    uint8_t overrides = kPhysicsStepBit | kFrameBit | kAfterFrameBit | kTriggerStayBit | kCollisionStayBit;
    bool started = false;
    bool startQueued = false;
    uint32_t phaseIndex[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
    uint64_t nextSequenceId = 1;
    std::vector<std::unique_ptr<SequenceRoot>> sequences;
};

}  // namespace engine
