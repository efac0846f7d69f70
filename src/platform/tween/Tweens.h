#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAccess.h"

namespace engine {

class Object;
class Transform;

/// Starting and stopping tweens. Every tween plays at once with kDefaultEase on game time; its
/// handle sets the rest (Tween.h says when it updates and in which order its callbacks run).
///
/// Shortcuts on a Transform bind it as the tween's target and run in its world. The getter/setter
/// forms run in the current world and bind `target` when one is given: bind the object the
/// getter and setter touch, so that Kill(object) reaches the tween and a destroyed object ends it
/// before it is touched. An unbound getter/setter tween runs to its end, across scene loads.
namespace Tweens {

/// World position. Moves from wherever the node is at the tween's first update.
Tween Move(Transform& transform, Vec3 end, float duration);
Tween MoveLocal(Transform& transform, Vec3 end, float duration);
/// World rotation to the Euler triple `eulerEnd`, each axis the short way: from the read-back
/// Euler angles at the start, each component's change end − start is wrapped into [−180, 180]
/// (±180 kept), updates set Euler(start + change·f(t)), and the last one sets Euler(eulerEnd).
/// A start pitched past ±90° reads back with yaw and roll flipped by 180°, so those components
/// move mid-way even when only the pitch changes; the end rotation is exact all the same.
Tween Rotate(Transform& transform, Vec3 eulerEnd, float duration);
/// Local rotation, as Rotate.
Tween RotateLocal(Transform& transform, Vec3 eulerEnd, float duration);
/// Local rotation turned further by the Euler triple `eulerDelta` about the node's own axes:
/// start · Euler(eulerDelta·f(t)), whatever angles the start reads back as. Repeated turns add
/// up (three turns of −50° about x make −150°), which a target triple built from read-back
/// angles would not past 90° of pitch.
Tween RotateLocalBy(Transform& transform, Vec3 eulerDelta, float duration);
Tween ScaleLocal(Transform& transform, Vec3 end, float duration);
Tween ScaleLocal(Transform& transform, float uniformEnd, float duration);

namespace detail {
/// Starts a getter/setter tween of `kind` into `handle`; the caller builds its pair into the
/// slot returned before the next frame.
engine::detail::AccessSlot& StartValue(engine::detail::TweenKind kind, const engine::detail::TweenValue& end,
                                       float duration, Object* target, Tween& handle);
Tween StartText(std::unique_ptr<engine::detail::TextAccess> access, std::string end, float duration,
                bool richText, Object* target);
template <class Get>
using ValueOf = std::decay_t<std::invoke_result_t<Get&>>;
}  // namespace detail

/// A float, int, Vec3 or Color through a getter and a setter; the getter's return type decides
/// which (an int tween rounds each value half to even and ends exactly on `end`). Colours blend
/// all four channels. The getter is called once, at the start.
template <class Get, class Set>
Tween To(Object* target, Get getter, Set setter, detail::ValueOf<Get> end, float duration) {
    using T = detail::ValueOf<Get>;
    static_assert(engine::detail::kTweenable<T>, "a getter/setter tween animates float, int, Vec3 or Color");
    Tween tween;
    engine::detail::AccessSlot& access =
        detail::StartValue(engine::detail::KindOf<T>(), engine::detail::Pack(end), duration, target, tween);
    try {
        access.Emplace<engine::detail::ValueAccessOf<T, Get, Set>>(std::move(getter), std::move(setter));
    } catch (...) {
        tween.Kill();  // a tween without its pair must never update
        throw;
    }
    return tween;
}
template <class Get, class Set>
Tween To(Object& target, Get getter, Set setter, detail::ValueOf<Get> end, float duration) {
    return To(&target, std::move(getter), std::move(setter), end, duration);
}
template <class Get, class Set>
Tween To(Get getter, Set setter, detail::ValueOf<Get> end, float duration) {
    return To(static_cast<Object*>(nullptr), std::move(getter), std::move(setter), end, duration);
}

/// Reveals `end` character by character: each update shows its first round(f(t)·L) visible
/// characters (half to even), L being its length without tags, and the last shows all of it
/// (TextReveal.h says how tags are kept whole). When the text at the start already reads as
/// the beginning of `end`, the reveal carries on from there instead of from nothing.
template <class Get, class Set>
Tween Text(Object* target, Get getter, Set setter, std::string end, float duration, bool richText = true) {
    auto access = std::make_unique<engine::detail::TextAccessOf<Get, Set>>(std::move(getter), std::move(setter));
    return detail::StartText(std::move(access), std::move(end), duration, richText, target);
}
template <class Get, class Set>
Tween Text(Object& target, Get getter, Set setter, std::string end, float duration, bool richText = true) {
    return Text(&target, std::move(getter), std::move(setter), std::move(end), duration, richText);
}
template <class Get, class Set>
Tween Text(Get getter, Set setter, std::string end, float duration, bool richText = true) {
    return Text(static_cast<Object*>(nullptr), std::move(getter), std::move(setter), std::move(end), duration,
                richText);
}

/// Kills every active tween bound to `target` (with `complete`: completes each, callbacks and
/// all); returns how many. Tweens bound to its components or children are not touched.
int Kill(const Object& target, bool complete = false);
/// Every active tween of the current world.
int KillAll(bool complete = false);
/// Whether any active tween is bound to `target`.
bool IsTweening(const Object& target);

}  // namespace Tweens
}  // namespace engine
