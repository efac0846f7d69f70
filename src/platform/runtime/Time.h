#pragma once

#include <cstdint>

namespace engine {

/// Clocks of the current world. Inside a physics step, FrameTime() is the fixed step and
/// GameTime() the physics clock.
class Time {
public:
    /// Game seconds of this frame (scaled), or the fixed step inside a physics step.
    static float FrameTime();
    static float UnscaledFrameTime();
    /// Game seconds since start-up (scaled).
    static float GameTime();
    static float UnscaledTime();
    /// Real seconds since start-up, unaffected by the time scale and the frame-time cap.
    static float RealTimeSinceStartup();
    static float FixedStep();
    /// A step of 0 or less runs no physics steps.
    static void SetFixedStep(float seconds);
    static float TimeScale();
    /// Takes effect from the next frame; negative values are ignored.
    static void SetTimeScale(float scale);
    /// The cap on one frame's real time (1/3 s by default), applied before the time scale.
    static float MaximumFrameTime();
    static void SetMaximumFrameTime(float seconds);
    static uint64_t FrameCount();
    static bool InPhysicsStep();
};

/// The values behind Time, owned by a World.
struct TimeState {
    double gameTime = 0;
    double unscaledTime = 0;
    double realTime = 0;
    double fixedTime = 0;
    float frameTime = 0;
    float unscaledFrameTime = 0;
    float fixedStep = 0.02f;
    float timeScale = 1.0f;
    float maximumFrameTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;

    /// The game clock as Time::GameTime() reads it.
    double Now() const { return inPhysicsStep ? fixedTime : gameTime; }
};

}  // namespace engine
