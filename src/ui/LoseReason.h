#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class ControlPanel;
class GameManager;
class LevelManager;
class VehicleController;
namespace engine {
class Text;
}  // namespace engine

/// The line under the lose panel's title that says why the race was lost: the racer fell (and
/// which kind's button would have carried it across), or the opponent reached the finish first.
/// It only reads the race at the moment of the loss; the panel's buttons are not its business.
class LoseReason final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void SetVariable(GameManager* gm);
    /// Writes the reason for the loss that has just been decided.
    void OnLose();

    /// The sentence for a loss: `opponentFinished`, or a fall where `kind`, named `kindName` (a
    /// button's caption, empty when unknown), would have crossed.
    static std::string Sentence(bool opponentFinished, VehicleType kind, const std::string& kindName);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<VehicleController> player;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<ControlPanel> controlPanel;
};
