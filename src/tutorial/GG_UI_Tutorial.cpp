/*
 * Runs the hand and panel prompts as sequences that advance frame by frame. The tap and the drag
 * each keep a handle, so starting one again stops its predecessor, and both move the same hand
 * node. The gesture panels are simply switched on and off, and the touch and delay variants end in
 * CloseAllTutorial rather than closing just their own panel. isHandTapTutorial is the signal
 * callers poll: it rises before the tap sequence starts and falls after a touch or through
 * HandTutorialStopVariable.
 */
#include "tutorial/GG_UI_Tutorial.h"

#include <cmath>

#include "platform/app/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "sound/GameSound.h"

using engine::Vec3;

float GG_UI_Tutorial::PulseScale(float realTime) {
    const float half = kPulsePeriod / 2;
    // Measures the distance from the middle of the period, where the scale peaks: at 0 s it is
    // 0.3, giving 1.0; at 0.3 s it is 0, giving 1.3; at 0.45 s it is 0.15, giving 1.15.
    return 1.0f + (kPulseGrowth - std::fabs(std::fmod(realTime, kPulsePeriod) - half) * (kPulseGrowth / half));
}

void GG_UI_Tutorial::OnCreate() { physicCamera = engine::Camera::Main(); }

void GG_UI_Tutorial::ShowHand(bool shown) {
    if (hand) hand->GetGameObject().SetActive(shown);
}

void GG_UI_Tutorial::HandTapTutorial(Vec3 pos, Vec3 handEulerAngles) {
    isHandTapTutorial = true;
    // An earlier tap loop has to go first, or two loops would scale the hand and play the sound.
    StopSequence(cor_HandTap);
    if (hand) {
        hand->SetLocalEulerAngles(handEulerAngles);
        hand->SetPosition(pos);
    }
    cor_HandTap = StartSequence(f_HandTapTutorial());
}

void GG_UI_Tutorial::HandTutorialStop() {
    // A stopped sequence never reaches its last line, which is why the flag keeps its value here.
    StopSequence(cor_HandTap);
    ShowHand(false);
}

void GG_UI_Tutorial::HandTutorialStopVariable() {
    isHandTapTutorial = false;
    HandTutorialStop();
}

engine::Sequence GG_UI_Tutorial::f_HandTapTutorial() {
    ShowHand(true);
    bool running = true;
    long lastTick = -1;
    while (running) {
        if (engine::Input::PointerHeld()) {
            ShowHand(false);
            // The rest of this pass still runs, so the flag falls one frame after the touch.
            running = false;
        }
        const float now = engine::Time::RealTimeSinceStartup();
        // A tick each time the hand swells to its tap, on real time as the pulse is.
        const long tick = static_cast<long>(std::floor((now - kPulsePeriod / 2) / kPulsePeriod));
        // The count steps up at 0.3 s, 0.9 s, 1.5 s and so on, the moments when the scale is 1.3.
        if (running && tick != lastTick) {
            // With lastTick still at -1 there is no earlier swell to compare with, so the first
            // count is stored silently and no sound plays just because the hand appeared.
            if (lastTick >= 0) PlayGameSound("tick");
            lastTick = tick;
        }
        const float s = PulseScale(now);
        if (hand) hand->SetLocalScale({s, s, s});
        co_await engine::NextFrame();
    }
    isHandTapTutorial = false;
}

void GG_UI_Tutorial::HandMoveTutorial(Vec3 pos0, Vec3 pos1, Vec3 handEulerAngles) {
    StopSequence(cor_HandMove);
    if (hand) hand->SetLocalEulerAngles(handEulerAngles);
    cor_HandMove = StartSequence(f_HandMoveTutorial(pos0, pos1));
}

engine::Sequence GG_UI_Tutorial::f_HandMoveTutorial(Vec3 pos0, Vec3 pos1) {
    Vec3 from = pos0, to = pos1;
    // Without a camera the two points are used as they stand, as if already in pixels.
    if (physicCamera) {
        from = physicCamera->WorldToScreenPoint(pos0);
        to = physicCamera->WorldToScreenPoint(pos1);
    }
    // Screen points: the depth the camera gives is no part of the way.
    from.z = 0;
    to.z = 0;
    ShowHand(true);
    bool running = true;
    while (running) {
        // Each lap puts the hand back at the start before it moves again.
        if (hand) hand->SetPosition(from);
        co_await engine::NextFrame();
        // A touch hides the hand at once; the hidden hand still finishes its way and its rest.
        while (hand && engine::Distance(hand->Position(), to) > kDragStep) {
            // The loop ends within one step of the goal: a way of 95 pixels takes nine steps and
            // stops 5 pixels short. The step is per frame, so the pace follows the frame rate.
            hand->SetPosition(engine::MoveTowards(hand->Position(), to, kDragStep));
            if (engine::Input::PointerHeld()) {
                ShowHand(false);
                running = false;
            }
            co_await engine::NextFrame();
        }
        // Game time, unlike the steps: at a time scale of 0.2 this half second lasts 2.5 real
        // seconds.
        co_await engine::WaitSeconds(kDragRest);
    }
}

engine::GameObject* GG_UI_Tutorial::Panel(TutorialType type) const {
    switch (type) {
        case TutorialType::Swipe: return tutorial_Swipe.Get();
        case TutorialType::SwipeHorizontal: return tutorial_Horizontal.Get();
        case TutorialType::SwipeVertical: return tutorial_Vertical.Get();
        case TutorialType::TapAndHold: return tutorial_TapAndHold.Get();
    }
    // Reached for a value outside the four kinds; callers treat it like an unassigned panel and do
    // nothing.
    return nullptr;
}

void GG_UI_Tutorial::OpenTutorial(TutorialType type) {
    if (engine::GameObject* panel = Panel(type)) panel->SetActive(true);
}

void GG_UI_Tutorial::OpenTutorial(TutorialType type, bool closeButton) {
    OpenTutorial(type);
    if (closeButton) StartSequence(f_OpenTutorialCloseButton());
}

// The third argument's type picks the overload: true closes on touch, 2.0f closes after two
// seconds. A plain int converts equally well to both and does not compile.
void GG_UI_Tutorial::OpenTutorial(TutorialType type, float delayClose) {
    OpenTutorial(type);
    StartSequence(f_OpenTutorialDelay(delayClose));
}

void GG_UI_Tutorial::CloseAllTutorial() {
    for (TutorialType type : {TutorialType::Swipe, TutorialType::SwipeHorizontal, TutorialType::SwipeVertical,
                              TutorialType::TapAndHold})
        if (engine::GameObject* panel = Panel(type)) panel->SetActive(false);
}

engine::Sequence GG_UI_Tutorial::f_OpenTutorialCloseButton() {
    while (!engine::Input::PointerHeld()) co_await engine::NextFrame();
    CloseAllTutorial();
}

engine::Sequence GG_UI_Tutorial::f_OpenTutorialDelay(float time) {
    co_await engine::WaitSeconds(time);
    CloseAllTutorial();
}
