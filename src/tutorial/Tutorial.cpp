/*
 * Edits the opponent's kind list around the lessons and runs the prompts. SetVariable supplies the
 * level manager and panels, StartGame removes one list entry per child trigger, and OpenTutorial
 * adds the kind back and starts the prompt sequence. That sequence starts the hand in
 * GG_UI_Tutorial and then polls its flag, so a touch arrives through the flag and not from the
 * input directly. The sequence counts itself in and out, and EndSlowMotion resets the counters
 * when it is cut off.
 */
#include "tutorial/Tutorial.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "race/AIVehicleController.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "track/Platform.h"
#include "tutorial/GG_UI_Tutorial.h"
#include "tutorial/TutorialTrigger.h"
#include "ui/UIManager.h"

void Tutorial::SetVariable(GameManager* gm) {
    // A null manager leaves the references from an earlier call in place.
    if (!gm) return;
    levelManager = gm->levelManager;
    if (gm->uIManager) {
        controlPanel = gm->uIManager->controlPanel;
        tutorialPanel = gm->uIManager->tutorialPanel;
    }
}

std::vector<VehicleType>* Tutorial::EnemyKinds() const {
    if (!enemy) return nullptr;
    // The opponent reads the level manager's list through a const view; the teaching is the one
    // writer of that list.
    if (const std::vector<VehicleType>* kinds = enemy->GetOptimalTypes())
        return const_cast<std::vector<VehicleType>*>(kinds);
    // Until the opponent holds a list, the same one is taken from its owner.
    return levelManager ? &levelManager->optimalTypes : nullptr;
}

void Tutorial::StartGame() {
    std::vector<VehicleType>* kinds = EnemyKinds();
    if (!kinds) return;
    engine::Transform& node = GetTransform();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const TutorialTrigger* trigger = node.GetChild(i)->GetGameObject().GetComponent<TutorialTrigger>();
        if (!trigger) continue;
        auto it = std::find(kinds->begin(), kinds->end(), trigger->vehicleType);
        // One entry goes per trigger: {A, B, A} with one trigger for A becomes {B, A}. A kind that
        // is not listed must be skipped, since erasing end() is undefined.
        if (it != kinds->end()) kinds->erase(it);
    }
}

void Tutorial::OpenTutorial(Platform* platform, engine::GameObject* button, VehicleType vehicleType, bool slowMotion) {
    if (!platform) return;
    // The kind returns at the end, whatever its old place: {A, B} without A is {B}, and then {B,
    // A}.
    if (std::vector<VehicleType>* kinds = EnemyKinds()) kinds->push_back(vehicleType);
    // The sequence outlives this call, so it receives the platform's kind by value and the button
    // as a Ref that it can test.
    StartSequence(f_OpenTutorial(platform->optimalType, engine::Ref<engine::GameObject>(button), slowMotion));
}

void Tutorial::Ads_GamePause() {
    // A counter needs no reset: each prompt compares it with the value it saw at its own start.
    ++promptCuts;
    if (tutorialPanel) tutorialPanel->HandTutorialStopVariable();
}

engine::Sequence Tutorial::f_OpenTutorial(VehicleType platformType, engine::Ref<engine::GameObject> button,
                                          bool slowMotion) {
    ++promptsRunning;
    if (button) button->SetActive(true);
    co_await engine::NextFrame();
    if (slowMotion) {
        ++slowPrompts;
        engine::Time::SetTimeScale(kSlowTimeScale);
        // The step shrinks with the time scale: 0.004 game seconds at a fifth of the speed still
        // take 0.02 real seconds.
        engine::Time::SetFixedStep(kSlowTimeScale * kBaseStep);
    }
    GG_UI_Tutorial* panel = tutorialPanel.Get();
    bool handShown = false;
    if (panel && controlPanel) {
        // The first button of the platform's kind gets the hand; empty entries are skipped.
        for (const engine::Ref<SelectButton>& b : controlPanel->selectButtons) {
            if (!b || b->vehicleType != platformType) continue;
            panel->HandTapTutorial(b->GetTransform().Position(), kHandAngles);
            handShown = true;
            break;
        }
    }
    // Without a button to point at there is no hand to touch: only the time (or the level's
    // end) ends the prompt.
    const int cutsAtStart = promptCuts;
    tutorialTime = 0.0f;
    for (bool running = true; running;) {
        // Read again on each pass, because the panel may have gone during the frame wait.
        panel = tutorialPanel.Get();
        // The flag counts only if a hand was started; otherwise it could read false and end the
        // prompt on its first pass.
        if (promptCuts != cutsAtStart || (handShown && (!panel || !panel->IsHandTapTutorial()))) running = false;
        // Unscaled, since three seconds of slowed game time would last fifteen real ones.
        tutorialTime += engine::Time::UnscaledFrameTime();
        if (tutorialTime > kPromptTime) {
            running = false;
            if (panel) panel->HandTutorialStop();
        }
        co_await engine::NextFrame();
    }
    if (slowMotion) {
        --slowPrompts;
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedStep(1.0f * kBaseStep);
    }
    --promptsRunning;
}

void Tutorial::EndSlowMotion() {
    // A prompt cut off with its scene must not leave the next one slowed down.
    if (slowPrompts > 0) {
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedStep(kBaseStep);
    }
    // Sequences that were cut off never reach their own decrements, so the counters are cleared
    // here.
    slowPrompts = 0;
    promptsRunning = 0;
}

void Tutorial::OnEnable() {
    EventManager::SetVariable.Add(this, &Tutorial::SetVariable);
    EventManager::StartGame.Add(this, &Tutorial::StartGame);
    EventManager::Ads_GamePause.Add(this, &Tutorial::Ads_GamePause);
}

void Tutorial::OnDisable() {
    EventManager::SetVariable.Remove(this, &Tutorial::SetVariable);
    EventManager::StartGame.Remove(this, &Tutorial::StartGame);
    EventManager::Ads_GamePause.Remove(this, &Tutorial::Ads_GamePause);
    EndSlowMotion();  // deactivating ends the running prompts with it
}

// If OnDisable has already run, slowPrompts is zero and this call leaves the time scale alone.
void Tutorial::OnDestroy() { EndSlowMotion(); }
