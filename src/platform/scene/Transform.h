#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"

namespace engine {

enum class Space { Self, World };

/// Placement of a scene object: local position, rotation and scale under its parent, and the
/// world placement derived from the chain of parents. Every GameObject has exactly one.
class Transform final : public Component {
public:
    Transform* Parent() const { return parent; }
    /// Moves this node under `newParent` (null: to the root). With worldPositionStays the world
    /// placement is kept and the local one recomputed; otherwise the local one is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t ChildCount() const { return children.size(); }
    Transform* GetChild(size_t index) const { return index < children.size() ? children[index] : nullptr; }
    /// A direct child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    size_t SiblingIndex() const;

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 v) {
        localPosition = v;
        Touch();
    }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat q) {
        localRotation = q.Normalized();
        Touch();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 v) {
        localScale = v;
        Touch();
    }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    /// Product of the local scales up the chain (exact without rotated non-uniform scales).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    /// Rotation = look rotation along v with world up.
    void SetForward(Vec3 v) { SetRotation(Quat::LookRotation(v)); }
    /// Rotation = from-to rotation from world up to v, from the identity: any yaw is lost.
    void SetUp(Vec3 v) { SetRotation(Quat::FromToRotation(Vec3::Up(), v)); }
    /// Rotation = from-to rotation from world right to v, from the identity.
    void SetRight(Vec3 v) { SetRotation(Quat::FromToRotation(Vec3::Right(), v)); }

    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
    void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) { LookAt(target.Position(), worldUp); }
    /// Euler degrees, z then x then y; about the node's own axes unless Space::World.
    void Rotate(Vec3 eulerDeg, Space space = Space::Self);
    void Rotate(Vec3 axis, float deg, Space space = Space::Self);
    void Translate(Vec3 delta, Space space = Space::Self);

    /// Rises whenever this node's world placement may have changed (its own local values, its
    /// parent, or any ancestor's): systems that mirror placements (physics, rendering) compare it
    /// with the stamp they saw last. Stamps come from one global counter, so they never repeat.
    uint64_t WorldStamp() const {
        uint64_t s = stamp;
        for (const Transform* t = parent; t; t = t->parent) s = s > t->stamp ? s : t->stamp;
        return s;
    }

    /// Whether this node or one above it, up to but not including `ancestor`, changed after stamp
    /// `since` (its local values or its parent), or `ancestor` is no longer above it. A value worked
    /// out from the nodes below an ancestor stays valid while this is false.
    bool ChangedBelow(const Transform& ancestor, uint64_t since) const {
        for (const Transform* t = this; t != &ancestor; t = t->parent)
            if (!t || t->stamp > since) return true;
        return false;
    }

    /// Watching: a system that mirrors the placement of some nodes (physics) marks them, and every
    /// change that may move a marked node (its own, a parent's, a reparenting) puts the changed
    /// node once on a list of moved nodes. The system then looks below those few nodes instead of
    /// testing every node it mirrors. Watches nest: each Watch is undone by one Unwatch.
    void Watch();
    void Unwatch();
    /// Puts this node on the moved list although it did not move (say, its object's layer
    /// changed), when it holds a watched node.
    void NoteChange() {
        if (watchedBelow > 0) Record();
    }
    /// Whether this node or one below it is watched: the moved list's users descend only there.
    bool HoldsWatched() const { return watchedBelow > 0; }
    bool Watched() const { return watches > 0; }
    /// The nodes changed since their entries were last taken, each once, in the order of their
    /// first change. Entries leave through TakeMoved or when their node is destroyed.
    static const std::vector<Transform*>& Moved() { return gMoved; }
    /// Removes the entries for which `take` returns true (the others stay, in order).
    template <class Fn>
    static void TakeMoved(Fn&& take) {
        size_t kept = 0;
        for (Transform* t : gMoved) {
            if (take(*t))
                t->onMovedList = false;
            else
                gMoved[kept++] = t;
        }
        gMoved.resize(kept);
    }
    /// The stamp of the latest change of any node.
    static uint64_t LatestStamp() { return gStampCounter; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

private:
    friend class GameObject;
    friend class World;
    Transform() { Touch(); }
    ~Transform() override;
    void Touch() {
        stamp = ++gStampCounter;
        if (watchedBelow > 0) Record();
    }
    void Record() {
        if (onMovedList) return;
        onMovedList = true;
        gMoved.push_back(this);
    }
    /// Adds `count` watched nodes to every node from this one up.
    void AddWatchedBelow(int count);
    inline static uint64_t gStampCounter = 0;
    inline static std::vector<Transform*> gMoved;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    Transform* parent = nullptr;
    /// Made beside the objects (see ObjectArena): a scene builds and tears down thousands of them.
    std::vector<Transform*, detail::ObjectArenaAllocator<Transform*>> children;
    uint64_t stamp = 0;
    int watches = 0;       // on this node itself
    int watchedBelow = 0;  // watches on this node and all below it
    bool onMovedList = false;
};

}  // namespace engine
