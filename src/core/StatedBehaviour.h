#pragma once

#include <memory>
#include <string>

#include "core/State.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

/// A component driven by a state object. The engine's per-step callbacks forward to the current
/// state's ticks, each gated by its own run flag; a ticking state switches its flag on when it
/// enters and off when it exits.
class StatedBehaviour : public engine::Behaviour {
public:
    std::shared_ptr<State> currentState;
    bool runUpdate = false;
    bool runLateUpdate = false;
    bool runFixedUpdate = false;
    /// The object's name, captured at the first run (informational).
    std::string objName;

    /// Exit of the old state, then the new one becomes current, then its entry. Setting the
    /// same state again runs its exit and entry; none leaves no state. A transition made inside
    /// an entry runs to completion before the outer one returns.
    virtual void SetState(std::shared_ptr<State> state);
    /// For a state kept elsewhere: exit of `fieldState`, entry of `state`; stores nothing.
    virtual void SetState(const std::shared_ptr<State>& fieldState, const std::shared_ptr<State>& state);

    void CancelAllUpdates();

    engine::Vec3 Position() const { return GetTransform().Position(); }
    void SetPosition(engine::Vec3 v) { GetTransform().SetPosition(v); }
    engine::Vec3 LocalPosition() const { return GetTransform().LocalPosition(); }
    void SetLocalPosition(engine::Vec3 v) { GetTransform().SetLocalPosition(v); }
    engine::Quat Rotation() const { return GetTransform().Rotation(); }
    void SetRotation(engine::Quat q) { GetTransform().SetRotation(q); }
    engine::Quat LocalRotation() const { return GetTransform().LocalRotation(); }
    void SetLocalRotation(engine::Quat q) { GetTransform().SetLocalRotation(q); }
    engine::Vec3 LocalScale() const { return GetTransform().LocalScale(); }
    void SetLocalScale(engine::Vec3 v) { GetTransform().SetLocalScale(v); }

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnAfterFrame() override;
};
