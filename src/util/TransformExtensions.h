#pragma once

namespace engine {
class Transform;
}

namespace Munveth {

/// Turning and placing scene nodes.
class TransformExtensions {
public:
    TransformExtensions() = delete;

    /// Eases the node's rotation towards looking at `target` (world up as up): the normalised
    /// blend with t = frame time × speed, clamped to 0..1. Called each frame it turns fast at
    /// first and slower near the goal.
    static void SmoothLookAt(engine::Transform& node, const engine::Transform& target, float speed);
    /// Turns the node towards looking at `target` by at most `speed` degrees per call (not scaled
    /// by the frame time), landing exactly on the goal; within the 0.999999 dot threshold it snaps.
    static void SmoothLookAtLinear(engine::Transform& node, const engine::Transform& target, float speed);
    /// Removes every child before returning. Each child is detached, deactivated and its object
    /// destroyed; the objects themselves go at the end of the frame, but none is a child any more
    /// and none is active.
    static void ClearAllChildrens(engine::Transform& node);
    /// Sets one axis of the node's world position, keeping the other two.
    static void SetXPos(engine::Transform& node, float value);
    static void SetYPos(engine::Transform& node, float value);
    static void SetZPos(engine::Transform& node, float value);
};

}  // namespace Munveth
