/*
 * Explains a lost race in one line, written when LevelManagerLose is raised. SetVariable stores
 * the references beforehand; OnLose then reads the finish platform, the platform under the racer
 * and the matching button's caption, and hands the results to Sentence. A missing reference other
 * than the text itself only makes the wording less specific.
 */
#include "ui/LoseReason.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/ui/Text.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "track/Platform.h"
#include "ui/ImageCaption.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

void LoseReason::OnEnable() {
    EventManager::SetVariable.Add(this, &LoseReason::SetVariable);
    EventManager::LevelManagerLose.Add(this, &LoseReason::OnLose);
}

void LoseReason::OnDisable() {
    EventManager::SetVariable.Remove(this, &LoseReason::SetVariable);
    EventManager::LevelManagerLose.Remove(this, &LoseReason::OnLose);
}

void LoseReason::SetVariable(GameManager* gm) {
    player = gm ? gm->player : engine::Ref<VehicleController>();
    levelManager = gm ? gm->levelManager : engine::Ref<LevelManager>();
    controlPanel = gm && gm->uIManager ? gm->uIManager->controlPanel : engine::Ref<ControlPanel>();
}

// The opponent's finish outranks a fall. With a caption of "Boat" and a kind other than Glider the
// result is "You fell in! The Boat would have crossed."; with an empty name it stops after "You
// fell in!".
std::string LoseReason::Sentence(bool opponentFinished, VehicleType kind, const std::string& kindName) {
    if (opponentFinished) return "The opponent finished first!";
    // A gap in the sky is fallen through; anything else (water, mostly) is fallen in.
    const bool gap = kind == VehicleType::Glider;
    const std::string fell = gap ? "You fell!" : "You fell in!";
    if (kindName.empty()) return fell;
    return fell + " The " + kindName + (gap ? " would have flown across." : " would have crossed.");
}

void LoseReason::OnLose() {
    engine::Text* line = text.Get();
    if (!line) return;
    // The finish decides a race once: it is spent only when a racer reached it, and a loss
    // there means the opponent did.
    const LevelManager* level = levelManager.Get();
    const Platform* finish = level ? level->finishPlatform.Get() : nullptr;
    const bool opponentFinished = finish && finish->platfromType == PlatfromType::Null;

    std::string kindName;
    // Stays Null when no platform is known under the racer, which Sentence words as "You fell in!"
    // with no vehicle named.
    VehicleType kind = VehicleType::Null;
    const VehicleController* controller = player.Get();
    const VehicleSystem* racer = controller ? controller->vehicle.Get() : nullptr;
    const Platform* under = racer ? racer->currentPlatform.Get() : nullptr;
    if (under) kind = under->optimalType;
    // Skipped when the opponent finished, since Sentence then ignores the name.
    if (!opponentFinished && under && controlPanel) {
        // The name the player reads on the button that would have crossed.
        for (const engine::Ref<SelectButton>& button : controlPanel->selectButtons) {
            // The first button of the matching kind ends the search, even if it has no caption;
            // the name then stays empty.
            if (!button || button->vehicleType != under->optimalType) continue;
            const ImageCaption* caption = button->GetGameObject().GetComponent<ImageCaption>();
            if (caption && caption->caption) kindName = caption->caption->GetText();
            break;
        }
    }
    line->SetText(Sentence(opponentFinished, kind, kindName));
}
