/*
 * Polls the real-time clock once a frame, and builds the delayed call on top of that wait.
 */
#include "util/TimedSequenceUtil.h"

#include "platform/runtime/Time.h"

namespace Velmoran::Utils {

engine::Sequence TimedSequenceUtil::WaitForRealSeconds(float time) {
    // Summed in double: near 100,000 s of uptime, neighbouring floats lie about 0.008 s apart.
    const double end = static_cast<double>(engine::Time::RealTimeSinceStartup()) + time;
    while (engine::Time::RealTimeSinceStartup() < end) co_await engine::NextFrame();
}

engine::Sequence TimedSequenceUtil::InvokeEventAfterSeconds(float timeInRealSeconds, std::function<void()> event) {
    co_await WaitForRealSeconds(timeInRealSeconds);
    // Calling an empty std::function would throw, so an empty event just ends the wait.
    if (event) event();
}

}  // namespace Velmoran::Utils
