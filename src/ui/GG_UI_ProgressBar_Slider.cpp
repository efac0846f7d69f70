/*
 * Drives two sliders that are set up with one range, together with the level labels and images
 * beside them. A CreateProgressBar call gives both sliders the same bounds and starting value;
 * after that SetValuePlayer and SetValueEnemy move them separately, and SetValue moves the
 * player's over time. Widget references are tested before use, so one left unassigned is skipped
 * while the rest still update.
 */
#include "ui/GG_UI_ProgressBar_Slider.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"  // Slider.h reads it
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// The bounds go in before the value, so the value is not set against the previous range.
void SetRange(engine::Slider* slider, float value, float minValue, float maxValue) {
    if (!slider) return;
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
    slider->SetValue(value);
}

void SetLabel(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}
}  // namespace

void GG_UI_ProgressBar_Slider::OpenClosePanel(bool active) {
    if (active)
        OpenBar();
    else
        CloseBar();
}

void GG_UI_ProgressBar_Slider::OpenBar() {
    if (sliderPanel) sliderPanel->SetActive(true);
}

void GG_UI_ProgressBar_Slider::CloseBar() {
    if (sliderPanel) sliderPanel->SetActive(false);
}

void GG_UI_ProgressBar_Slider::CreateProgressBar(float value, float minValue, float maxValue) {
    SetRange(playerProgressSlider.Get(), value, minValue, maxValue);
    SetRange(enemyProgressSlider.Get(), value, minValue, maxValue);
}

// With currentLevel 7 the label reads "Level 7"; the next-level label keeps whatever it showed.
void GG_UI_ProgressBar_Slider::CreateProgressBar(float value, float minValue, float maxValue, int currentLevel) {
    CreateProgressBar(value, minValue, maxValue);
    SetLabel(currentLevelText.Get(), "Level " + std::to_string(currentLevel));
}

void GG_UI_ProgressBar_Slider::CreateProgressBar(float value, float minValue, float maxValue, int currentLevel,
                                                 int nextLevel) {
    CreateProgressBar(value, minValue, maxValue);
    SetLevelText(currentLevel, nextLevel);
}

void GG_UI_ProgressBar_Slider::SetValuePlayer(float val) {
    if (playerProgressSlider) playerProgressSlider->SetValue(val);
}

void GG_UI_ProgressBar_Slider::SetValueEnemy(float val) {
    if (enemyProgressSlider) enemyProgressSlider->SetValue(val);
}

void GG_UI_ProgressBar_Slider::SetValue(float value, float duration) {
    engine::Slider* slider = playerProgressSlider.Get();
    if (!slider) return;
    // The getter supplies the slider's present value as the start. Both lambdas hold the raw
    // pointer rather than the Ref, so the slider must live as long as they can be called.
    engine::Tweens::To(
        slider, [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, value, duration);
}

// The value is not written again, and the opponent's slider keeps its own bounds; with different
// bounds, equal values sit at different places on the two bars.
void GG_UI_ProgressBar_Slider::SetMinMaxValue(float minVal, float maxVal) {
    if (!playerProgressSlider) return;
    playerProgressSlider->SetMinValue(minVal);
    playerProgressSlider->SetMaxValue(maxVal);
}

void GG_UI_ProgressBar_Slider::SetLevelImage(engine::SpritePtr currentLevel, engine::SpritePtr nextLevel) {
    if (currentLevelImage) currentLevelImage->SetSprite(std::move(currentLevel));
    if (nextLevelImage) nextLevelImage->SetSprite(std::move(nextLevel));
}

void GG_UI_ProgressBar_Slider::SetLevelText(int currentLevel, int nextLevel) {
    SetLabel(currentLevelText.Get(), std::to_string(currentLevel));
    SetLabel(nextLevelText.Get(), std::to_string(nextLevel));
}
