/*
 * Each handle call looks its tween up again through TweenSystem::Find, so a handle whose tween is
 * dead gets null and the call changes nothing. The setters write straight into the record. Those
 * that change an input of steadyFloat must also call RefreshSteady, or the frame pass would keep
 * taking its inline path. Ending a tween is left to the system that owns the record.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenSystem.h"

namespace engine {

Tween Tween::SetEase(Ease ease) const {
    if (auto* r = TweenSystem::Find(*this)) {
        r->ease = ease;
        // Resets an earlier count: SetEase(Ease::Flash, 5) followed by SetEase(Ease::Flash)
        // flickers kDefaultFlashes times.
        r->flashes = kDefaultFlashes;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, int flashes) const {
    if (auto* r = TweenSystem::Find(*this)) {
        r->ease = ease;
        r->flashes = flashes;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // A negative or NaN delay fails the comparison and becomes 0.
    if (auto* r = TweenSystem::Find(*this); r && !r->started) r->delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* r = TweenSystem::Find(*this)) {
        r->loops = loops == 0 ? 1 : loops;
        r->loopType = type;
        r->RefreshSteady();
    }
    return *this;
}

Tween Tween::SetUpdate(bool realTime) const {
    if (auto* r = TweenSystem::Find(*this)) r->realTime = realTime;
    return *this;
}

Tween Tween::SetTarget(Object& target) const {
    if (auto* r = TweenSystem::Find(*this)) {
        r->target = &target;
        // Stays true after the object dies; that is how a lost target differs from none.
        r->hasTarget = true;
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (auto* r = TweenSystem::Find(*this)) {
        // Tested before the move, which leaves `callback` unspecified.
        r->hasOnUpdate = static_cast<bool>(callback);
        r->onUpdate = std::move(callback);
        r->RefreshSteady();
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (auto* r = TweenSystem::Find(*this)) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (complete) {
        Complete();
        return;
    }
    if (auto* r = TweenSystem::Find(*this)) r->owner->KillRecord(*r);
}

void Tween::Complete() const {
    if (auto* r = TweenSystem::Find(*this)) r->owner->Finish(*r);
}

void Tween::Pause() const {
    if (auto* r = TweenSystem::Find(*this)) {
        r->paused = true;
        r->RefreshSteady();
    }
}

void Tween::Play() const {
    if (auto* r = TweenSystem::Find(*this)) {
        r->paused = false;
        r->RefreshSteady();
    }
}

bool Tween::IsActive() const {
    const auto* r = TweenSystem::Find(*this);
    return r && (!r->hasTarget || r->target.Get());
}

bool Tween::IsPlaying() const {
    const auto* r = TweenSystem::Find(*this);
    // IsActive is false for a null record, so `r` is only dereferenced when found.
    return IsActive() && !r->paused;
}

}  // namespace engine
