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
/// callback may create tweens while its own record runs it. The first cache line holds all that
/// one update of a steady float tween reads, its setter included, so the tween pass touches one
/// line per tween.
struct alignas(64) TweenRecord {
    /// Alive, started, playing, a float of one loop without an update callback: the tween pass
    /// advances it inline. Kept by RefreshSteady whenever one of those changes.
    bool steadyFloat = false;
    bool realTime = false;
    bool hasTarget = false;
    Ease ease = kDefaultEase;
    int flashes = kDefaultFlashes;
    // A float tween's from.v[0] and span[0], copied beside its clock at the start.
    float floatFrom = 0;
    float floatSpan = 0;
    double time = 0;  // seconds it has run on its clock, delay included
    double delay = 0;
    double duration = 0;
    Ref<Object> target;
    AccessSlot access;  // at byte 48: the pair's table pointer and its setter end the first line

    bool alive = false;
    bool started = false;
    bool finishing = false;
    bool paused = false;
    bool hasOnUpdate = false;
    TweenKind kind = TweenKind::Float;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // negative: forever
    TweenValue from;  // read at the start (the read-back Euler triple for rotations)
    float span[4] = {0, 0, 0, 0};  // per component: to − from, wrapped for rotations

    // Read at the start and the end, or only by tweens that use them.
    std::function<void()> onUpdate;
    TweenValue to;  // the end as asked (the Euler delta for LocalRotationBy)
    Quat startRotation;  // LocalRotationBy
    uint32_t slot = 0;
    TweenSystem* owner = nullptr;
    std::unique_ptr<TextTween> text;
    std::function<void()> onComplete;

    void RefreshSteady() {
        steadyFloat = alive && started && !paused && kind == TweenKind::Float && loops == 1 && !hasOnUpdate;
    }
};

}  // namespace detail
}  // namespace engine
