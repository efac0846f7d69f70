#pragma once

#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

/// The teaching prompts over the interface: a hand that taps on a spot, a hand that drags from
/// one spot to another, and four gesture panels. Everything here runs on real time or per frame,
/// so it keeps its pace while the teaching slows the game down. A touch is the primary pointer
/// held this frame.
class GG_UI_Tutorial : public engine::Behaviour {
public:
    enum class TutorialType : int32_t { Swipe = 0, SwipeHorizontal = 1, SwipeVertical = 2, TapAndHold = 3 };

    /// The hand picture: an interface node, placed in screen pixels.
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::GameObject> tutorial_Swipe;
    engine::Ref<engine::GameObject> tutorial_Horizontal;
    engine::Ref<engine::GameObject> tutorial_Vertical;
    engine::Ref<engine::GameObject> tutorial_TapAndHold;
    /// The main camera, taken when the component is created: turns the drag's world points into
    /// screen points.
    engine::Ref<engine::Camera> physicCamera;
    bool isHandTapTutorial = false;
    engine::SequenceHandle cor_HandMove;
    engine::SequenceHandle cor_HandTap;

    /// The tap hand grows by up to this much and back, over this period of real seconds.
    static constexpr float kPulseGrowth = 0.3f;
    static constexpr float kPulsePeriod = 0.6f;
    /// The drag hand's pace, screen pixels a frame, and its rest at the end, game seconds.
    static constexpr float kDragStep = 10.0f;
    static constexpr float kDragRest = 0.5f;

    /// The pulse's scale at `realTime` seconds since start-up: a triangle wave from 1 to 1.3.
    static float PulseScale(float realTime);

    /// Starts (or restarts) the tapping hand at world (pixel) position `pos`, turned by
    /// `handEulerAngles` degrees; it pulses until the first touch.
    void HandTapTutorial(engine::Vec3 pos, engine::Vec3 handEulerAngles);
    bool IsHandTapTutorial() const { return isHandTapTutorial; }
    /// Stops the tapping hand and hides it; the running flag stays as it is.
    void HandTutorialStop();
    /// Clears the running flag, then HandTutorialStop.
    void HandTutorialStopVariable();
    /// Starts (or restarts) the dragging hand between two world points.
    void HandMoveTutorial(engine::Vec3 pos0, engine::Vec3 pos1, engine::Vec3 handEulerAngles);

    void OpenTutorial(TutorialType type);
    /// Shows the panel; with `closeButton` every panel closes at the first touch.
    void OpenTutorial(TutorialType type, bool closeButton);
    /// Shows the panel and closes every panel `delayClose` game seconds later.
    void OpenTutorial(TutorialType type, float delayClose);
    void CloseAllTutorial();

protected:
    void OnCreate() override;

private:
    engine::Sequence f_HandTapTutorial();
    engine::Sequence f_HandMoveTutorial(engine::Vec3 pos0, engine::Vec3 pos1);
    engine::Sequence f_OpenTutorialCloseButton();
    engine::Sequence f_OpenTutorialDelay(float time);
    engine::GameObject* Panel(TutorialType type) const;
    void ShowHand(bool shown);
};
