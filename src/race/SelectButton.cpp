/*
 * Marks one button among several by swapping its picture and scale. A press raises a shared event
 * that un-marks the enabled buttons, announces the vehicle kind, then marks the pressed one.
 */
#include "race/SelectButton.h"

#include "core/EventManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "sound/GameSound.h"

bool SelectButton::IsSelected() const {
    // Checking s_selected first keeps an unset picture from matching an image without an override.
    return buttonImage && s_selected && buttonImage->OverrideSprite() == s_selected;
}

void SelectButton::SelectedButton() {
    PlayGameSound("click");
    if (IsSelected()) return;
    // This button hears the event too, so ShowSelected must come last or its mark would be undone.
    EventManager::AllButtonUnselected.Raise();
    EventManager::VehicleChange.Raise(vehicleType);
    ShowSelected();
}

void SelectButton::UnselectedButton() {
    if (!buttonImage) return;
    buttonImage->SetOverrideSprite(s_unselected);
    buttonImage->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void SelectButton::SetSelectButtonImage() { StartSequence(f_Wait()); }

engine::Sequence SelectButton::f_Wait() {
    co_await engine::NextFrame();
    ShowSelected();
}

void SelectButton::ShowSelected() {
    if (!buttonImage) return;
    buttonImage->SetOverrideSprite(s_selected);
    buttonImage->GetTransform().SetLocalScale({kSelectedScale, kSelectedScale, kSelectedScale});
}

void SelectButton::OnStart() {
    if (buttonImage) buttonImage->SetOverrideSprite(s_unselected);
}

void SelectButton::OnEnable() { EventManager::AllButtonUnselected.Add(this, &SelectButton::UnselectedButton); }

void SelectButton::OnDisable() { EventManager::AllButtonUnselected.Remove(this, &SelectButton::UnselectedButton); }
