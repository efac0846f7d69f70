#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class AIVehicleController;
class ControlPanel;
class GameManager;
class GG_UI_Tutorial;
class LevelManager;
class Platform;
namespace engine {
class GameObject;
}

/// The teaching of a level: its direct children are TutorialTrigger volumes before the platforms
/// it teaches. The opponent is denied the taught kinds until each has been taught, and a prompt
/// slows the game to a fifth while the hand taps on the right button, until the player touches
/// the screen or three real seconds pass.
class Tutorial : public engine::Behaviour {
public:
    /// May be empty: then no kind is withheld.
    engine::Ref<AIVehicleController> enemy;
    engine::Ref<ControlPanel> controlPanel;
    engine::Ref<GG_UI_Tutorial> tutorialPanel;
    /// Real seconds since the current prompt began.
    float tutorialTime = 0.0f;

    static constexpr float kSlowTimeScale = 0.2f;
    /// The physics step at full speed; a slowed game keeps 50 steps per real second.
    static constexpr float kBaseStep = 0.02f;
    /// Real seconds a prompt waits for a touch.
    static constexpr float kPromptTime = 3.0f;
    /// The hand's turn over its button, degrees.
    static constexpr engine::Vec3 kHandAngles{0.0f, 0.0f, -10.0f};

    void SetVariable(GameManager* gm);
    /// Withholds every trigger's kind (one occurrence each) from the opponent's list.
    void StartGame();
    /// Gives `vehicleType` back to the opponent and runs the prompt for `platform`'s kind.
    void OpenTutorial(Platform* platform, engine::GameObject* button, VehicleType vehicleType, bool slowMotion);
    /// The level ended: a running prompt stops at once.
    void Ads_GamePause();
    /// A prompt is running (its loop has not returned).
    bool PromptRunning() const { return promptsRunning > 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence f_OpenTutorial(VehicleType platformType, engine::Ref<engine::GameObject> button, bool slowMotion);
    /// The opponent's kind list, which is the level manager's own; null without an opponent or
    /// before the level handed it out.
    std::vector<VehicleType>* EnemyKinds() const;
    void EndSlowMotion();

    engine::Ref<LevelManager> levelManager;
    int promptsRunning = 0;
    /// Counts the level's ends, which cut every running prompt short.
    int promptCuts = 0;
    int slowPrompts = 0;
};
