#pragma once

#include <vector>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class GameManager;

/// The start screen: the level waits at the start line with a pulsing prompt and the selection
/// buttons switched off until the player taps; then the race starts on the bus.
class TapToStart : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Transform> textTransform;
    /// The selection buttons' image widgets, collected when the references are handed out.
    std::vector<engine::Ref<engine::Image>> buttons;
    /// The full-screen start button; its press calls STARTBUTTON.
    engine::Ref<engine::Button> startButton;
    /// Says which level waits ("LEVEL 12"), from the player's running level number.
    engine::Ref<engine::Text> levelText;
    bool startGame = false;

    void SetVariable(GameManager* gm);
    /// The start tap, behind the global double-tap gate.
    void STARTBUTTON();
    void OpenClosePanel(bool active);

    /// Seconds of real time between the tap being seen and the race starting.
    static constexpr float kStartDelay = 0.1f;
    /// How long the start tap closes the input gate.
    static constexpr float kInputDelay = 0.7f;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence f_StartScreen();
};
