#pragma once

#include <string>
#include <vector>

#include "platform/render/RenderState.h"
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
/// player's tag is never opened). Once open, its node turns so that its forward axis points at
/// the camera rig's node: at the opening and then each time the world is drawn, for as long as
/// the tag lives (a world nothing draws never turns it); deactivating the racer (as the shops do)
/// pauses that, and activating it again resumes it.
class VehicleName : public engine::Behaviour, public engine::DrawListener {
public:
    /// The tag's visible part.
    engine::Ref<engine::GameObject> panel;
    /// Candidate names; one is drawn uniformly at each opening.
    std::vector<std::string> nickNames;
    engine::Ref<engine::Text3D> nickText;
    /// The camera rig, from the game manager.
    engine::Ref<CameraManager> cameraManager;

    void SetVariable(GameManager* gm);
    /// Draws a name, shows the panel and faces the camera from now on (a second opening draws
    /// again and keeps facing it the same).
    void PanelOpen();
    /// Open and shown: turned toward the camera each time the world is drawn.
    bool Facing() const { return listening; }
    /// Turns the tag's node toward the camera rig's node once; nothing without a rig.
    void FaceCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnWillDraw() override { FaceCamera(); }

private:
    /// Told before each drawing while open and enabled.
    void ListenForDrawing();

    bool opened = false;
    bool listening = false;
};
