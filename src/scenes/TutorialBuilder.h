#pragma once

#include "content/Content.h"

class AIVehicleController;
class GG_UI_Tutorial;
struct BuiltTrack;
namespace engine {
class Transform;
}

namespace tutorial {
/// A trigger volume spans this many units of the player's lane just before its platform: the
/// prompt opens as the racer's nose is about to cross, so a player who presses at once rides
/// only a moment on the new kind before the platform it suits.
inline constexpr float kTriggerLead = 2.0f;
}  // namespace tutorial

/// The hand prompts' layer of the interface, under `root` (over the selection row, taking no
/// presses): the tapping hand and the four gesture panels, all hidden.
GG_UI_Tutorial* BuildTutorialPanel(engine::Transform& root);

/// The level's teaching, when it has any: the object "Tutorial" with one TutorialTrigger child
/// per entry, just before its platform in the player's lane. Build it after the level manager,
/// whose list of kinds the opponent reads when the level starts.
void BuildTutorial(const LevelContent& level, const BuiltTrack& track, AIVehicleController* enemy);
