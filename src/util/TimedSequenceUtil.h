#pragma once

#include <functional>

#include "platform/runtime/Sequence.h"

namespace Velmoran::Utils {

/// Waits on real time, which runs on while the game's time scale is 0.
class TimedSequenceUtil {
public:
    TimedSequenceUtil() = delete;

    /// Notes the real time at its first step and finishes at the first step (that one included)
    /// at which `time` real seconds have passed; 0 or less finishes at once.
    static engine::Sequence WaitForRealSeconds(float time);
    /// Waits `timeInRealSeconds` of real time, then invokes `event` once.
    static engine::Sequence InvokeEventAfterSeconds(float timeInRealSeconds, std::function<void()> event);
};

}  // namespace Velmoran::Utils
