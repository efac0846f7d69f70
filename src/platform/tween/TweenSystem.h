#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace engine {

/// The tweens of one world, advanced in the systems' frame phase (after the timed sequences).
/// Created on first use and owned by its World, so it goes when the world goes; handles to its
/// tweens then read inactive. Game code uses the Tweens shortcuts rather than this class.
///
/// Records are pooled: once the pool has grown to the largest number of tweens alive at once,
/// neither an update nor starting and ending tweens allocates (the callbacks and getter/setter
/// pairs a tween is given are its own allocations, made at creation).
class TweenSystem final : public WorldSystem {
public:
    /// Records are made this many at a time, when none is free.
    static constexpr size_t kBlockSize = 64;

    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The tween system of `world`, created and registered with it on first use.
    static TweenSystem& Of(World& world);

    void Frame() override;

    /// A new playing tween of `kind` with default settings; the caller fills its end value (and
    /// its access for getter/setter kinds) before returning to the frame loop.
    detail::TweenRecord& Add(detail::TweenKind kind, float duration, Object* target);
    static Tween HandleOf(const detail::TweenRecord& record);

    /// Kills (or completes) every active tween bound to `target`; returns how many.
    int Kill(const Object& target, bool complete = false);
    /// Kills (or completes) every active tween; returns how many.
    int KillAll(bool complete = false);
    /// Active tweens bound to `target`.
    size_t CountOf(const Object& target) const;
    size_t ActiveCount() const;

private:
    friend class Tween;

    static detail::TweenRecord* Find(const Tween& tween);
    void Advance(detail::TweenRecord& r, double dt);
    /// Writes the end (or the start, for a Yoyo that ends backwards), runs the callbacks, kills.
    void Finish(detail::TweenRecord& r);
    void KillRecord(detail::TweenRecord& r);
    /// Live target of a bound tween; null for an unbound one. A bound tween whose target is gone
    /// is killed and `gone` set.
    Object* TargetOrKill(detail::TweenRecord& r, bool& gone);
    void ReadStart(detail::TweenRecord& r, Object* target);
    void Apply(detail::TweenRecord& r, Object* target, double f);
    void ApplyExact(detail::TweenRecord& r, Object* target, bool atEnd);
    void Compact();

    World* world = nullptr;
    std::vector<std::unique_ptr<detail::TweenRecord[]>> blocks;  // the pool; records never move
    std::vector<detail::TweenRecord*> order;  // alive (and just killed) tweens, creation order
    std::vector<detail::TweenRecord*> freeRecords;
    std::vector<detail::TweenRecord*> graveyard;
    size_t deadCount = 0;
};

}  // namespace engine
