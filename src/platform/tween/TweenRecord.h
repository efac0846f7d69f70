#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TextReveal.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAccess.h"

namespace engine {

class TweenSystem;

namespace detail {

/// The text-reveal part of a tween record.
struct TextTween {
    std::unique_ptr<TextAccess> access;
    TextReveal reveal;
    size_t startCount = 0;  // visible characters already shown when it started
};

/// One tween inside its world's TweenSystem. Records are pooled in blocks and never move, so a
/// callback may create tweens while its own record runs it. What every update reads sits in the
/// first two cache lines of the record.
struct alignas(64) TweenRecord {
    bool alive = false;
    bool started = false;
    bool finishing = false;
    bool paused = false;
    bool realTime = false;
    bool hasTarget = false;
    bool hasOnUpdate = false;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int flashes = kDefaultFlashes;
    int loops = 1;  // negative: forever
    double time = 0;  // seconds it has run on its clock, delay included
    double delay = 0;
    double duration = 0;
    Ref<Object> target;
    TweenValue from;  // read at the start (the read-back Euler triple for rotations)
    float span[4] = {0, 0, 0, 0};  // per component: to − from, wrapped for rotations
    std::unique_ptr<ValueAccess> access;

    // Read at the start and the end, or only by tweens that use them.
    std::function<void()> onUpdate;
    TweenValue to;  // the end as asked (the Euler delta for LocalRotationBy)
    Quat startRotation;  // LocalRotationBy
    uint32_t slot = 0;
    TweenSystem* owner = nullptr;
    std::unique_ptr<TextTween> text;
    std::function<void()> onComplete;
};

}  // namespace detail
}  // namespace engine
