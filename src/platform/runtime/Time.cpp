/*
 * Forwards static clock calls to the TimeState of whichever world is current at that moment;
 * World::Tick advances it.
 */
#include "platform/runtime/Time.h"

#include "platform/runtime/World.h"

namespace engine {

namespace {
TimeState& T() { return World::Current().GetTime(); }
}  // namespace

float Time::FrameTime() {
    const TimeState& t = T();
    return t.inPhysicsStep ? t.fixedStep : t.frameTime;
}
float Time::UnscaledFrameTime() { return T().unscaledFrameTime; }
// Narrowed from double: past 131072 s, neighbouring floats are 1/64 s apart.
float Time::GameTime() { return static_cast<float>(T().Now()); }
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::RealTimeSinceStartup() { return static_cast<float>(T().realTime); }
float Time::FixedStep() { return T().fixedStep; }
void Time::SetFixedStep(float seconds) { T().fixedStep = seconds; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) {
    // Zero passes and freezes the game clock; NaN fails the comparison and is ignored.
    if (scale >= 0.0f) T().timeScale = scale;
}
float Time::MaximumFrameTime() { return T().maximumFrameTime; }
void Time::SetMaximumFrameTime(float seconds) {
    // A cap of 0 would stop the unscaled clock too.
    if (seconds > 0.0f) T().maximumFrameTime = seconds;
}
uint64_t Time::FrameCount() { return T().frameCount; }
bool Time::InPhysicsStep() { return T().inPhysicsStep; }

}  // namespace engine
