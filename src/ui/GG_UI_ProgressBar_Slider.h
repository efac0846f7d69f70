#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

/// The race progress bar: the player's and the opponent's slider on one track, in world units
/// from the start towards the finish, with the level label beside them.
class GG_UI_ProgressBar_Slider : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> sliderPanel;
    engine::Ref<engine::Slider> playerProgressSlider;
    engine::Ref<engine::Slider> enemyProgressSlider;
    engine::Ref<engine::Image> currentLevelImage;
    engine::Ref<engine::Image> nextLevelImage;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;

    void OpenClosePanel(bool active);
    void OpenBar();
    void CloseBar();
    /// Both sliders: minimum, then maximum, then value.
    void CreateProgressBar(float value, float minValue, float maxValue);
    /// As above; the current label reads "Level N".
    void CreateProgressBar(float value, float minValue, float maxValue, int currentLevel);
    /// As above; both labels show the bare numbers.
    void CreateProgressBar(float value, float minValue, float maxValue, int currentLevel, int nextLevel);
    void SetValuePlayer(float val);
    void SetValueEnemy(float val);
    /// Tweens the player's slider to `value` over `duration` seconds.
    void SetValue(float value, float duration);
    /// The player's slider range only.
    void SetMinMaxValue(float minVal, float maxVal);
    void SetLevelImage(engine::SpritePtr currentLevel, engine::SpritePtr nextLevel);
    void SetLevelText(int currentLevel, int nextLevel);
};
