/*
 * Starts tweens and hands back their handles, leaving the per-frame work to the TweenSystem of the
 * chosen world. Each start function picks a world, has Add create a playing record there, then
 * fills in the end value or text before the next frame. Transform shortcuts use the transform's
 * own world, while value and text tweens take the world of their target. Stopping and querying go
 * through the same world lookup, so an object's tweens are sought where they were started.
 */
#include "platform/tween/Tweens.h"

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace engine::detail {

// The wrapper owns the pair and passes each call on, so the pair lives as long as the wrapper
// does.
AccessSlot::OnHeap::OnHeap(std::unique_ptr<ValueAccess> pair) : held(std::move(pair)) {}
AccessSlot::OnHeap::~OnHeap() = default;
TweenValue AccessSlot::OnHeap::Read() { return held->Read(); }
void AccessSlot::OnHeap::Write(const TweenValue& value) { held->Write(value); }
void AccessSlot::OnHeap::WriteFloat(float value) { held->WriteFloat(value); }

}  // namespace engine::detail

namespace engine::Tweens {

using engine::detail::TweenKind;

namespace {

/// The world an object lives in; the current one for anything else.
World& WorldOf(const Object* object) {
    // A cast of null gives null, so an unbound tween falls through both tests to the current
    // world.
    if (auto* c = dynamic_cast<const Component*>(object)) return c->GetWorld();
    if (auto* o = dynamic_cast<const GameObject*>(object)) return o->GetWorld();
    return World::Current();
}

// Add returns a record that is already playing, so only the end is packed here; the start is read
// at the first update.
Tween StartTransform(TweenKind kind, Transform& transform, Vec3 end, float duration) {
    engine::detail::TweenRecord& r = TweenSystem::Of(transform.GetWorld()).Add(kind, duration, &transform);
    r.to = engine::detail::Pack(end);
    return TweenSystem::HandleOf(r);
}

}  // namespace

Tween Move(Transform& transform, Vec3 end, float duration) {
    return StartTransform(TweenKind::Position, transform, end, duration);
}
Tween MoveLocal(Transform& transform, Vec3 end, float duration) {
    return StartTransform(TweenKind::LocalPosition, transform, end, duration);
}
Tween Rotate(Transform& transform, Vec3 eulerEnd, float duration) {
    return StartTransform(TweenKind::Rotation, transform, eulerEnd, duration);
}
Tween RotateLocal(Transform& transform, Vec3 eulerEnd, float duration) {
    return StartTransform(TweenKind::LocalRotation, transform, eulerEnd, duration);
}
// Here the record's end value holds a turn to add, not a target; the kind tells the two apart.
Tween RotateLocalBy(Transform& transform, Vec3 eulerDelta, float duration) {
    return StartTransform(TweenKind::LocalRotationBy, transform, eulerDelta, duration);
}
Tween ScaleLocal(Transform& transform, Vec3 end, float duration) {
    return StartTransform(TweenKind::LocalScale, transform, end, duration);
}
Tween ScaleLocal(Transform& transform, float uniformEnd, float duration) {
    return ScaleLocal(transform, Vec3(uniformEnd, uniformEnd, uniformEnd), duration);
}

namespace detail {

// The handle is set before the slot is returned, so a caller whose pair fails to build can still
// kill the tween. The reference stays usable because pooled records never move.
engine::detail::AccessSlot& StartValue(TweenKind kind, const engine::detail::TweenValue& end, float duration,
                                       Object* target, Tween& handle) {
    engine::detail::TweenRecord& r = TweenSystem::Of(WorldOf(target)).Add(kind, duration, target);
    r.to = end;
    handle = TweenSystem::HandleOf(r);
    return r.access;
}

Tween StartText(std::unique_ptr<engine::detail::TextAccess> access, std::string end, float duration, bool richText,
                Object* target) {
    engine::detail::TweenRecord& r = TweenSystem::Of(WorldOf(target)).Add(TweenKind::Text, duration, target);
    r.text = std::make_unique<engine::detail::TextTween>();
    r.text->access = std::move(access);
    r.text->reveal = TextReveal(std::move(end), richText);
    return TweenSystem::HandleOf(r);
}

}  // namespace detail

int Kill(const Object& target, bool complete) { return TweenSystem::Of(WorldOf(&target)).Kill(target, complete); }

// With no object to take a world from, this reaches the current world only.
int KillAll(bool complete) { return TweenSystem::Of(World::Current()).KillAll(complete); }

bool IsTweening(const Object& target) { return TweenSystem::Of(WorldOf(&target)).CountOf(target) > 0; }

}  // namespace engine::Tweens
