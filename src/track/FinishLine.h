#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Platform;
namespace engine {
class Transform;
}

/// The finish as a line across the track: the first racer past it decides the level through the
/// end platform, on the road or in the air. The end platform's volume only sees racers that pass
/// through it; a racer thrown over it, or landing beyond it, still crosses the line. Both go
/// through the end platform, which decides once per race (again after a rescue re-arms it). The
/// line is looked at each frame, after the frame's physics steps: a racer that drives into the
/// volume is decided by it there, as before, and is not told about the end platform.
class FinishLine : public engine::Behaviour {
public:
    engine::Ref<Platform> finish;
    /// The racers' roots, tested each frame.
    std::vector<engine::Ref<engine::Transform>> racers;
    /// Where a racer's root stands once its nose reaches the end platform (world z).
    float lineZ = 0.0f;

    /// Decides the level for the racer furthest past the line, when the end is armed and one is
    /// past it; true when it did. The end platform asks too when a racer enters it, so that two
    /// racers arriving within one step are told apart by how far on they are.
    bool Check();

protected:
    void OnFrame() override;
};
