#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class CameraManager;
class GameManager;
namespace engine {
class GameObject;
class Text3D;
}  // namespace engine

/// The name tag over a racer: a made-up player name, so that the opponent reads as another
/// player. Hidden until PanelOpen (the opponent's controller calls it at level start; the
/// player's tag is never opened). Once open, every frame for as long as the tag lives, its node
/// turns so that its forward axis points at the camera rig's node; deactivating the racer (as the
/// shops do) pauses that, and activating it again resumes it.
class VehicleName : public engine::Behaviour {
public:
    /// The tag's visible part.
    engine::Ref<engine::GameObject> panel;
    /// Candidate names; one is drawn uniformly at each opening.
    std::vector<std::string> nickNames;
    engine::Ref<engine::Text3D> nickText;
    /// The camera rig, from the game manager.
    engine::Ref<CameraManager> cameraManager;

    void SetVariable(GameManager* gm);
    /// Draws a name, shows the panel and starts facing the camera (a second opening draws again
    /// and keeps one facing sequence).
    void PanelOpen();
    /// Turns the tag's node toward the camera rig's node once; nothing without a rig.
    void FaceCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence f_FaceCamera();

    engine::SequenceHandle facing;
    bool opened = false;
};
