#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace engine {

class Object;

/// How a looping tween starts each further loop: from its start again, or back from its end.
enum class LoopType { Restart, Yoyo };

/// A weak handle to one tween, made by the Tweens shortcuts. Copy it freely; every call is safe
/// and does nothing once the tween has completed, been killed or lost its target, or its world is
/// gone. A default handle refers to nothing.
///
/// Life of a tween: it plays from creation and first updates in the next tween pass of its world
/// (the systems' frame phase, after the timed sequences), advancing by that frame's time. Its
/// start value is read at that first update (after the delay, if any), not at creation. Each
/// update writes start + (end − start)·f(t), then runs the update callback. The last update
/// writes the end value exactly, then runs the update callback, then the completion callback,
/// then the tween is killed. Tweens update in creation order, so of two tweens on one property
/// the newer one wins each frame. A frame with no time on the tween's clock (game time at time
/// scale 0) leaves it untouched: no value written, no callback.
class Tween {
public:
    Tween() = default;

    /// Default kDefaultEase. Ease::Flash flickers kDefaultFlashes times.
    Tween SetEase(Ease ease) const;
    /// Ease::Flash with that many flashes (even counts are raised to the next odd one).
    Tween SetEase(Ease ease, int flashes) const;
    /// Seconds on its clock before it starts (read its start value); only before it started.
    Tween SetDelay(float seconds) const;
    /// Plays `loops` times in all (−1 or any negative: forever; 0 counts as 1). The completion
    /// callback runs once, after the last loop. A Yoyo tween with an even count ends on its start.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// true: runs on unscaled frame time, so the time scale does not slow or freeze it.
    Tween SetUpdate(bool realTime) const;
    /// Binds the tween to an object: Tweens::Kill(object) reaches it, and once the object is
    /// destroyed the tween ends silently (no value written, no callback) before it would touch
    /// it. Bind the object that a getter or setter touches.
    Tween SetTarget(Object& target) const;
    /// Runs after every update's value was written, the last one included.
    Tween OnUpdate(std::function<void()> callback) const;
    /// Runs once, when the tween reaches its end (all loops included) or is completed.
    Tween OnComplete(std::function<void()> callback) const;

    /// Stops it where it is, without the completion callback; `complete` true acts as Complete().
    /// A killed tween cannot be restarted.
    void Kill(bool complete = false) const;
    /// Jumps to the end value now (the end of the last loop; the end for an endless one), runs
    /// the update and the completion callbacks once, and kills the tween.
    void Complete() const;
    /// A paused tween keeps its time and writes nothing until Play.
    void Pause() const;
    void Play() const;

    /// Not yet completed or killed, and its target (if bound) still alive.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(uint32_t slot, uint32_t generation) : slot(slot), generation(generation) {}

    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace engine
