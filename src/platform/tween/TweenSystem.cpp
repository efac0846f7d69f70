/*
 * Runs a world's tweens from pooled records. Add takes a record, ties it to a global slot and
 * appends it to `order`, which Frame walks once per pass. When the delay is over, ReadStart
 * captures the start and the spans, Apply writes blended values, and Finish writes the exact end,
 * runs the callbacks and kills the tween. KillRecord only marks a record dead and frees its slot;
 * Compact recycles it after the walk, so a record outlives the callbacks it is running.
 */
#include "platform/tween/TweenSystem.h"

#include <cassert>
#include <cmath>
#include <new>

#include "platform/scene/Transform.h"

namespace engine {

using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenValue;

namespace {

/// Handles find their record through a slot whose generation rises when the tween dies, so a
/// handle outliving its tween, or its whole world, reads inactive. Main thread only.
struct Slot {
    TweenRecord* record = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot> gSlots(1);  // slot 0 is never used: a default handle finds nothing
std::vector<uint32_t> gFreeSlots;
/// Records of every live system: no more tweens than that are alive at once, so slots reserved
/// for them when a block is made are never grown by a tween's start (mid-race).
size_t gRecordsMade = 0;

// A reused slot keeps the generation that ReleaseSlot raised, so handles to its former tween do
// not match the new one.
uint32_t AcquireSlot(TweenRecord& r) {
    uint32_t index;
    if (!gFreeSlots.empty()) {
        index = gFreeSlots.back();
        gFreeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(gSlots.size());
        gSlots.push_back({});
        gFreeSlots.reserve(gSlots.capacity());  // releasing never allocates
    }
    gSlots[index].record = &r;
    return index;
}

// Raising the generation outdates every copy of the handle at once: one made at generation 1 no
// longer matches a slot at 2. Call it once per tween, since a second call would put the index on
// the free list twice.
void ReleaseSlot(uint32_t index) {
    gSlots[index].record = nullptr;
    ++gSlots[index].generation;
    gFreeSlots.push_back(index);
}

/// end − start of one Euler component, wrapped into [−180, 180] so the tween turns the short way
/// round that axis; ±180 stays as it is.
float WrapDelta(float delta) {
    // fmod keeps the sign and leaves less than one turn. From 350 to 10 the delta is −340, which
    // becomes 20.
    float d = std::fmod(delta, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    else if (d < -180.0f) d += 360.0f;
    return d;
}

Vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }

// The sums are done in double, because `f` is one, and narrowed once at the end.
Vec3 Blend(const TweenRecord& r, double f) {
    return {static_cast<float>(r.from.v[0] + r.span[0] * f), static_cast<float>(r.from.v[1] + r.span[1] * f),
            static_cast<float>(r.from.v[2] + r.span[2] * f)};
}

// Depends on the order of TweenKind: a new kind that does not drive a Transform must stand before
// Position.
bool IsTransformKind(TweenKind kind) { return kind >= TweenKind::Position; }

/// The node of a transform tween (whose target is always its Transform); null for other kinds.
Transform* AsTransform(const TweenRecord& r, Object* target) {
    return IsTransformKind(r.kind) ? static_cast<Transform*>(target) : nullptr;
}

}  // namespace

TweenSystem::~TweenSystem() {
    // Gives this system's share back, so that the slot reserve in Add counts live systems only.
    gRecordsMade -= blocks.size() * kBlockSize;
    // The slots outlive the world, so the handles of living tweens must be outdated here. Dead
    // records gave their slot back in KillRecord.
    for (TweenRecord* r : order)
        if (r->alive) ReleaseSlot(r->slot);
}

TweenSystem& TweenSystem::Of(World& world) {
    TweenSystem& system = world.GetOrAddSystem<TweenSystem>();
    system.world = &world;
    return system;
}

// Returns a living record that has not started. Its end value and its accessor or text are not set
// here and must be in place before it first updates.
TweenRecord& TweenSystem::Add(TweenKind kind, float duration, Object* target) {
    if (freeRecords.empty()) {
        // A new block, its records handed out in address order.
        blocks.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
        const size_t capacity = blocks.size() * kBlockSize;
        // Each list holds a record at most once, so room for every record is enough.
        freeRecords.reserve(capacity);
        graveyard.reserve(capacity);  // compaction must not allocate
        order.reserve(capacity);
        // Pushed last to first, because records are taken from the back.
        for (size_t i = kBlockSize; i-- > 0;) freeRecords.push_back(&blocks.back()[i]);
        gRecordsMade += kBlockSize;
        // One more than the records, for the unused slot 0.
        if (gSlots.capacity() < gRecordsMade + 1) {
            gSlots.reserve(gRecordsMade + 1);
            gFreeSlots.reserve(gSlots.capacity());
        }
    }
    TweenRecord* r = freeRecords.back();
    freeRecords.pop_back();
    // Made afresh in place: a record owns its getter/setter pair inline, so it is not assigned.
    r->~TweenRecord();
    ::new (static_cast<void*>(r)) TweenRecord();
    r->alive = true;
    r->kind = kind;
    r->duration = duration;
    r->owner = this;
    if (target) {
        r->target = target;
        r->hasTarget = true;
    }
    assert((!IsTransformKind(kind) || dynamic_cast<Transform*>(target)) && "a transform tween needs its transform");
    r->slot = AcquireSlot(*r);
    order.push_back(r);
    return *r;
}

// Only meaningful while the record is alive: after KillRecord the slot has a newer generation and
// may soon belong to another tween.
Tween TweenSystem::HandleOf(const TweenRecord& record) { return Tween(record.slot, gSlots[record.slot].generation); }

TweenRecord* TweenSystem::Find(const Tween& tween) {
    if (tween.slot == 0 || tween.slot >= gSlots.size()) return nullptr;
    const Slot& s = gSlots[tween.slot];
    return s.generation == tween.generation ? s.record : nullptr;
}

// Walks by index because a callback that adds a tween may grow `order`. Kills during the walk
// leave the entries in place, so no tween is skipped or updated twice.
void TweenSystem::Frame() {
    assert(world && "a tween system is made by TweenSystem::Of");
    const TimeState& time = world->GetTime();
    const double frameTimes[2] = {time.frameTime, time.unscaledFrameTime};  // by realTime
    // Tweens created by callbacks during this pass are appended past `n` and wait a frame.
    const size_t n = order.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = *order[i];
        const double dt = frameTimes[r.realTime];
        // The common case inline: a float tween under way, its target alive, not at its end.
        if (r.steadyFloat) {
            // The new time is worked out but not stored until the tests pass, so that Advance, on
            // falling through, adds dt only once. With time 0.9, dt 0.2 and duration 1, local is
            // 1.1: the inline path declines and Advance finishes the tween.
            const double local = r.time + dt - r.delay;
            if (dt > 0.0 && local >= 0.0 && local < r.duration && (!r.hasTarget || r.target.Get())) {
                r.time += dt;
                r.access->WriteFloat(
                    static_cast<float>(r.floatFrom + r.floatSpan * Evaluate(r.ease, local / r.duration, r.flashes)));
                continue;
            }
        } else if (!r.alive || r.paused) {
            continue;
        }
        Advance(r, dt);
    }
    if (deadCount > 0) Compact();
}

// A null result has two meanings, told apart by `gone`: false means that no target was ever bound,
// true that it died and the tween was just killed without callbacks.
Object* TweenSystem::TargetOrKill(TweenRecord& r, bool& gone) {
    gone = false;
    if (!r.hasTarget) return nullptr;
    Object* target = r.target.Get();
    if (!target) {
        KillRecord(r);
        gone = true;
    }
    return target;
}

void TweenSystem::Advance(TweenRecord& r, double dt) {
    bool gone;
    Object* target = TargetOrKill(r, gone);
    // The target is checked before the time, so a tween that lost its target ends even in a frame
    // without time.
    if (gone || !(dt > 0.0)) return;
    r.time += dt;
    const double local = r.time - r.delay;
    // Time beyond the delay is kept: with delay 0.5 and time 0.6 the tween starts at local 0.1.
    if (local < 0.0) return;
    if (!r.started) ReadStart(r, target);
    double u;
    if (r.loops == 1) {
        if (!(local < r.duration)) {  // a duration of 0 or less ends at once
            Finish(r);
            return;
        }
        u = local / r.duration;
    } else {
        // Testing the duration first also ends an endless tween of no length, and keeps the
        // division below from dividing by zero.
        if (r.duration <= 0.0 || (r.loops > 0 && local >= r.duration * r.loops)) {
            Finish(r);
            return;
        }
        const double cycles = local / r.duration;
        const double whole = std::floor(cycles);
        u = cycles - whole;
        // Odd loops run backwards. With duration 2 and local 2.5, cycles is 1.25, so u is 0.25 in
        // loop 1 and Yoyo turns it into 0.75.
        if (r.loopType == LoopType::Yoyo && std::fmod(whole, 2.0) == 1.0) u = 1.0 - u;
    }
    const double f = Evaluate(r.ease, u, r.flashes);
    if (r.kind == TweenKind::Float) {  // the common case, without the dispatch of Apply
        r.access->WriteFloat(static_cast<float>(r.floatFrom + r.floatSpan * f));
    } else {
        Apply(r, target, f);
    }
    // The setter may have killed this tween, so `alive` is tested again.
    if (r.alive && r.hasOnUpdate) r.onUpdate();
}

void TweenSystem::Finish(TweenRecord& r) {
    // The tween stays alive while its callbacks run, so one of them may call Complete on it;
    // `finishing` stops that from running them again.
    if (!r.alive || r.finishing) return;
    bool gone;
    Object* target = TargetOrKill(r, gone);
    if (gone) return;
    r.finishing = true;
    // A tween completed before its first update has no start yet, and an even Yoyo or a
    // LocalRotationBy needs one to end on.
    if (!r.started) ReadStart(r, target);
    // Two Yoyo loops end on the start, three on the end. An endless tween counts as ending on its
    // end.
    const bool endsBackwards = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    ApplyExact(r, target, !endsBackwards);
    // A callback may kill this tween: then the later ones do not run.
    if (r.alive && r.hasOnUpdate) r.onUpdate();
    if (r.alive && r.onComplete) r.onComplete();
    if (r.alive) KillRecord(r);
}

// Destroys nothing, because the callback now running may be stored in this very record. The first
// test keeps the slot from being released twice.
void TweenSystem::KillRecord(TweenRecord& r) {
    if (!r.alive) return;
    r.alive = false;
    // Frame looks at this flag before `alive`, so it must not stay set on a dead record.
    r.steadyFloat = false;
    ReleaseSlot(r.slot);
    ++deadCount;
}

// Runs once per tween, from Advance or Finish. Kinds that break out of the switch share the span
// computation at the end; text and rotations return early because theirs differs.
void TweenSystem::ReadStart(TweenRecord& r, Object* target) {
    r.started = true;
    r.RefreshSteady();
    Transform* t = AsTransform(r, target);
    switch (r.kind) {
        case TweenKind::Float:
        case TweenKind::Int:
        case TweenKind::Vec3:
        case TweenKind::Color: r.from = r.access->Read(); break;
        case TweenKind::Text: {
            detail::TextTween& text = *r.text;
            const std::string shown = text.access->Read();
            // If the text on show is already the beginning of the new one, the reveal goes on from
            // there; otherwise it starts at 0.
            text.startCount = TextReveal::RevealedPrefix(shown, text.reveal.Text(), text.reveal.RichText());
            return;
        }
        case TweenKind::Position: r.from = detail::Pack(t->Position()); break;
        case TweenKind::LocalPosition: r.from = detail::Pack(t->LocalPosition()); break;
        case TweenKind::LocalScale: r.from = detail::Pack(t->LocalScale()); break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const Vec3 start = r.kind == TweenKind::Rotation ? t->EulerAngles() : t->LocalEulerAngles();
            r.from = detail::Pack(start);
            // From 350 to 10 the span is 20, so the angle runs up to 370, the same direction as
            // the 10 that ApplyExact writes.
            for (int c = 0; c < 3; ++c) r.span[c] = WrapDelta(r.to.v[c] - r.from.v[c]);
            return;
        }
        case TweenKind::LocalRotationBy:
            r.startRotation = t->LocalRotation();
            // Not wrapped, so a delta of 720 about one axis makes two full turns.
            for (int c = 0; c < 3; ++c) r.span[c] = r.to.v[c];
            return;
    }
    for (int c = 0; c < 4; ++c) r.span[c] = r.to.v[c] - r.from.v[c];
    r.floatFrom = r.from.v[0];
    r.floatSpan = r.span[0];
}

void TweenSystem::Apply(TweenRecord& r, Object* target, double f) {
    Transform* t = AsTransform(r, target);
    switch (r.kind) {
        case TweenKind::Float: {
            TweenValue v;
            v.v[0] = static_cast<float>(r.from.v[0] + r.span[0] * f);
            r.access->Write(v);
            break;
        }
        case TweenKind::Vec3:
        case TweenKind::Color: {
            TweenValue v;
            for (int c = 0; c < 4; ++c) v.v[c] = static_cast<float>(r.from.v[c] + r.span[c] * f);
            r.access->Write(v);
            break;
        }
        case TweenKind::Int: {
            // nearbyint rounds half to even in the default rounding mode.
            TweenValue v;
            // The difference is taken in double, so distant ends cannot overflow int. From 0 to 5
            // at one half gives 2.5, written as 2.
            v.i = static_cast<int>(std::nearbyint(r.from.i + (static_cast<double>(r.to.i) - r.from.i) * f));
            r.access->Write(v);
            break;
        }
        case TweenKind::Text: {
            detail::TextTween& text = *r.text;
            const double length = static_cast<double>(text.reveal.Length());
            const double start = static_cast<double>(text.startCount);
            // With 4 of 10 characters already shown, f = 0.5 gives 7.
            const double count = std::nearbyint(start + (length - start) * f);
            text.access->Write(text.reveal.Prefix(count > 0.0 ? static_cast<size_t>(count) : 0));
            break;
        }
        case TweenKind::Position: t->SetPosition(Blend(r, f)); break;
        case TweenKind::LocalPosition: t->SetLocalPosition(Blend(r, f)); break;
        case TweenKind::LocalScale: t->SetLocalScale(Blend(r, f)); break;
        case TweenKind::Rotation: t->SetRotation(Quat::Euler(Blend(r, f))); break;
        case TweenKind::LocalRotation: t->SetLocalRotation(Quat::Euler(Blend(r, f))); break;
        case TweenKind::LocalRotationBy:
            // Each update starts from the stored rotation, not the current one, so rounding errors
            // do not add up.
            t->SetLocalRotation(r.startRotation * Quat::Euler(ToVec3(r.span) * static_cast<float>(f)));
            break;
    }
}

// Writes the stored values themselves, since from + span · 1 could miss the end by a rounding
// error.
void TweenSystem::ApplyExact(TweenRecord& r, Object* target, bool atEnd) {
    Transform* t = AsTransform(r, target);
    const TweenValue& v = atEnd ? r.to : r.from;
    switch (r.kind) {
        case TweenKind::Float:
        case TweenKind::Int:
        case TweenKind::Vec3:
        case TweenKind::Color: r.access->Write(v); break;
        case TweenKind::Text: {
            detail::TextTween& text = *r.text;
            text.access->Write(text.reveal.Prefix(atEnd ? text.reveal.Length() : text.startCount));
            break;
        }
        case TweenKind::Position: t->SetPosition(ToVec3(v.v)); break;
        case TweenKind::LocalPosition: t->SetLocalPosition(ToVec3(v.v)); break;
        case TweenKind::LocalScale: t->SetLocalScale(ToVec3(v.v)); break;
        case TweenKind::Rotation: t->SetRotation(Quat::Euler(ToVec3(v.v))); break;
        case TweenKind::LocalRotation: t->SetLocalRotation(Quat::Euler(ToVec3(v.v))); break;
        case TweenKind::LocalRotationBy:
            t->SetLocalRotation(atEnd ? r.startRotation * Quat::Euler(ToVec3(r.to.v)) : r.startRotation);
            break;
    }
}

// Moves the living records forward in place, keeping creation order: living A, dead B, living C
// becomes A, C.
void TweenSystem::Compact() {
    size_t kept = 0;
    for (TweenRecord* r : order) {
        if (r->alive) order[kept++] = r;
        else graveyard.push_back(r);
    }
    order.resize(kept);
    // Cleared before the release below, so that tweens killed by those destructors count for the
    // next compaction.
    deadCount = 0;
    // Released only now, outside the walk: dropping a callback may run destructors that start
    // tweens of their own.
    for (TweenRecord* r : graveyard) {
        r->access.Reset();
        r->text.reset();
        r->onUpdate = nullptr;
        r->onComplete = nullptr;
        r->target = nullptr;
        // Goes back to the pool last, so a tween started by the destructors above cannot be given
        // this record while it is being emptied.
        freeRecords.push_back(r);
    }
    graveyard.clear();
}

// The count is fixed up front, so tweens that completion callbacks start on the same target are
// left running. `alive` is read afresh at each step because such a callback may have killed later
// ones.
int TweenSystem::Kill(const Object& target, bool complete) {
    int killed = 0;
    const size_t n = order.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = *order[i];
        if (!r.alive || !r.hasTarget || r.target.Get() != &target) continue;
        ++killed;
        if (complete) Finish(r);
        else KillRecord(r);
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    const size_t n = order.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = *order[i];
        if (!r.alive) continue;
        ++killed;
        if (complete) Finish(r);
        else KillRecord(r);
    }
    return killed;
}

// Paused and delayed tweens count too.
size_t TweenSystem::CountOf(const Object& target) const {
    size_t count = 0;
    for (const TweenRecord* r : order)
        if (r->alive && r->hasTarget && r->target.Get() == &target) ++count;
    return count;
}

size_t TweenSystem::ActiveCount() const {
    size_t count = 0;
    // The same test as Tween::IsActive: a tween whose target died is left out even before a frame
    // pass has killed it.
    for (const TweenRecord* r : order)
        if (r->alive && (!r->hasTarget || r->target.Get())) ++count;
    return count;
}

}  // namespace engine
