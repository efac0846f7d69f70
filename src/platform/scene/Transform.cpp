#include "platform/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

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

/// Whether two values have the same bits (an exact identity or unit scale, not -0 for +0).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The chain is undone from the root down; a chain deeper than the list has its top part
    // undone first the same way.
    constexpr size_t kListed = 16;
    const Transform* chain[kListed];
    size_t count = 0;
    const Transform* above = this;
    for (; above && count < kListed; above = above->parent) chain[count++] = above;
    Vec3 p = above ? above->InverseTransformPoint(world) : world;
    constexpr Quat kIdentity = Quat::Identity();
    const Vec3 kUnit = Vec3::One();
    while (count > 0) {
        const Transform& t = *chain[--count];
        p = p - t.localPosition;
        // Most nodes of a model neither turn nor scale. For finite values the inverse of the
        // identity only adds signed zeros, and those work out to adding +0: a value's bits stay,
        // and a zero of either sign comes out +0. A sum that is not finite (a component that is
        // not, or a huge one) takes the product. A / 1 is a itself.
        if (SameBits(t.localRotation, kIdentity) && std::isfinite(p.x + p.y + p.z))
            p = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
        else
            p = t.localRotation.Inverse() * p;
        if (!SameBits(t.localScale, kUnit)) {
            auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            p = {div(p.x, t.localScale.x), div(p.y, t.localScale.y), div(p.z, t.localScale.z)};
        }
    }
    return p;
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
