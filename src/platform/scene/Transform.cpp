#include "platform/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/scene/GameObject.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // A childless node has no descendant to look for (every object a scene builds starts so).
    if (newParent && (newParent == this || (!children.empty() && newParent->IsChildOf(*this)))) {
        Log::Error("cannot put '" + Name() + "' under its own descendant '" + newParent->Name() + "'");
        return;
    }
    // The world placement is read up the old chain only when it is to be kept.
    Vec3 worldPos, worldScale;
    Quat worldRot;
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    if (parent) {
        std::erase(parent->children, this);
        if (watchedBelow > 0) parent->AddWatchedBelow(-watchedBelow);
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        if (watchedBelow > 0) parent->AddWatchedBelow(watchedBelow);
    }
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    GameObject& self = GetGameObject();
    if (parent) self.SetScene(parent->GetGameObject().scene);
    Lifecycle::Refresh(self);
}

Transform::~Transform() {
    // A node destroyed while on the moved list (moved, then torn down in the same step).
    if (onMovedList) std::erase(gMoved, this);
}

void Transform::AddWatchedBelow(int count) {
    for (Transform* t = this; t; t = t->parent) t->watchedBelow += count;
}

void Transform::Watch() {
    ++watches;
    AddWatchedBelow(1);
    // Whatever moved it before it was watched is news to the watcher.
    Record();
}

void Transform::Unwatch() {
    assert(watches > 0 && "a node is unwatched once per watch");
    --watches;
    AddWatchedBelow(-1);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->children)
            if (c->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

size_t Transform::SiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<size_t>(it - parent->children.begin());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent)
        p = t->localPosition + t->localRotation * Scale(t->localScale, p);
    return p;
}

namespace {

/// a / b, or 0 for a zero scale. A unit scale (most nodes) is skipped: a / 1 is a itself.
float Unscale(float a, float b) {
    if (b == 1.0f) return a;
    return b != 0.0f ? a / b : 0.0f;
}

/// Whether turning v by the inverse of a rotation that is the identity gives back v's own bits,
/// so that the product can be skipped: the rotation's zero vector part only adds signed zeros,
/// which leave any finite, non-zero value as it is. A zero (whose sign the product may flip) or a
/// non-finite value (which the product turns into NaN) takes the product.
bool TurnsIntoItself(Quat rotation, Vec3 v) {
    const bool identity = rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f;
    auto plain = [](float a) { return a != 0.0f && std::isfinite(a); };
    return identity && plain(v.x) && plain(v.y) && plain(v.z);
}

}  // namespace

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Most nodes of a model neither turn nor scale: their step is the subtraction alone, with
    // exactly the bits the full product and divisions would give.
    Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = p - localPosition;
    if (!TurnsIntoItself(localRotation, p)) p = localRotation.Inverse() * p;
    return {Unscale(p.x, localScale.x), Unscale(p.y, localScale.y), Unscale(p.z, localScale.z)};
}

Vec3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world); }

Quat Transform::Rotation() const {
    Quat q = localRotation;
    for (const Transform* t = parent; t; t = t->parent) q = t->localRotation * q;
    return q;
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale;
    for (const Transform* t = parent; t; t = t->parent) s = Scale(t->localScale, s);
    return s;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) { SetRotation(Quat::LookRotation(worldTarget - Position(), worldUp)); }

void Transform::Rotate(Vec3 eulerDeg, Space space) {
    Quat r = Quat::Euler(eulerDeg);
    if (space == Space::Self)
        SetLocalRotation(localRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::Rotate(Vec3 axis, float deg, Space space) {
    Quat r = Quat::AngleAxis(deg, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

}  // namespace engine
