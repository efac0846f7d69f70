// Ray queries against our colliders' exact shapes. They do not walk Bullet's broadphase: the
// colliders without a body sit in an index of their own along the track, and the few bodies are
// tested whole.

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/scene/GameObject.h"

namespace engine::detail {

namespace {

/// "Infinite" ray length: farther than any scene, short enough for float arithmetic.
constexpr float kRayLimit = 100000.0f;
/// Longer than this along z, a collider is tested by every ray that reaches its bounds, not found
/// by its near end (which would make rays far past it scan from it on).
constexpr float kWideZ = 100.0f;
/// A ray's bounds are widened by this before they select candidates, so that rounding in the
/// bounds never drops a shape the exact test would hit.
constexpr float kBoundsSlack = 1e-3f;

Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

bool NearerEnd(const StaticEntry& a, const StaticEntry& b) {
    return a.bounds.min.z < b.bounds.min.z;
}

bool IsWide(const Aabb& bounds) { return bounds.max.z - bounds.min.z > kWideZ; }

/// Recomputes the running reach from entry `from` on. Past `through` the entries are those that
/// were there before, so the first unchanged reach there ends the work.
void ExtendReach(std::vector<StaticEntry>& index, size_t from, size_t through) {
    float reach = from > 0 ? index[from - 1].reachZ : -INFINITY;
    for (size_t i = from; i < index.size(); ++i) {
        reach = std::max(reach, index[i].bounds.max.z);
        if (i > through && index[i].reachZ == reach) return;
        index[i].reachZ = reach;
    }
}

}  // namespace

void PhysicsImpl::RebuildStaticIndex() {
    staticIndex.clear();
    wideStatics.clear();
    for (ColliderProxy* p : colliderSlots) {
        if (!p || p->body) continue;
        p->indexedBounds = BoundsOf(p->world);
        (IsWide(p->indexedBounds) ? wideStatics : staticIndex).push_back({p->indexedBounds, 0.0f, p});
    }
    std::sort(staticIndex.begin(), staticIndex.end(), NearerEnd);
    ExtendReach(staticIndex, 0, staticIndex.size());
    staticIndexDirty = false;
}

void PhysicsImpl::RefitStaticEntry(ColliderProxy& p) {
    if (staticIndexDirty) return;  // the next query rebuilds everything anyway
    const bool wasWide = IsWide(p.indexedBounds);
    size_t at = staticIndex.size();
    if (!wasWide) {
        const StaticEntry old{p.indexedBounds, 0.0f, &p};
        auto it = std::lower_bound(staticIndex.begin(), staticIndex.end(), old, NearerEnd);
        while (it != staticIndex.end() && it->collider != &p) ++it;  // among those with the same near end
        if (it == staticIndex.end()) {
            assert(false && "a collider without a body is in the ray index");
            staticIndexDirty = true;
            return;
        }
        at = static_cast<size_t>(it - staticIndex.begin());
    }
    p.indexedBounds = BoundsOf(p.world);
    const StaticEntry entry{p.indexedBounds, 0.0f, &p};
    const bool wide = IsWide(entry.bounds);
    if (wasWide || wide) {
        // Between the two lists: rare enough to take the long way.
        if (wasWide)
            std::erase_if(wideStatics, [&](const StaticEntry& e) { return e.collider == &p; });
        else
            staticIndex.erase(staticIndex.begin() + static_cast<std::ptrdiff_t>(at));
        if (wide) {
            wideStatics.push_back(entry);
            if (!wasWide) ExtendReach(staticIndex, std::min(at, staticIndex.size()), at);
            return;
        }
        auto to = std::upper_bound(staticIndex.begin(), staticIndex.end(), entry, NearerEnd);
        const size_t i = static_cast<size_t>(to - staticIndex.begin());
        staticIndex.insert(to, entry);
        ExtendReach(staticIndex, i, i);
        return;
    }
    // A small move: the entry steps to its new place past its neighbours.
    staticIndex[at] = entry;
    size_t from = at, through = at;
    while (at > 0 && NearerEnd(staticIndex[at], staticIndex[at - 1])) {
        std::swap(staticIndex[at], staticIndex[at - 1]);
        from = --at;
    }
    while (at + 1 < staticIndex.size() && NearerEnd(staticIndex[at + 1], staticIndex[at])) {
        std::swap(staticIndex[at], staticIndex[at + 1]);
        through = ++at;
    }
    ExtendReach(staticIndex, from, through);
}

void PhysicsImpl::TestRay(RayQuery& q, ColliderProxy& c) const {
    if (q.exclude && c.body == q.exclude) return;
    if (c.trigger && !q.hitTriggers) return;
    if ((q.layerMask & LayerBit(c.gameObject->Layer())) == 0) return;
    float d = 0.0f;
    Vec3 n;
    const float limit = q.hit ? q.distance : q.maxDistance;
    if (!RayHit(c.world, q.origin, q.direction, limit, d, n)) return;
    // Shapes met at exactly the same distance: the older collider slot wins, whatever the order
    // in which they were tested.
    if (q.hit && !(d < q.distance || c.id < q.hit->id)) return;
    q.hit = &c;
    q.distance = d;
    q.normal = n;
}

bool PhysicsImpl::CastRay(RayQuery& q) {
    q.hit = nullptr;
    q.maxDistance = std::min(q.maxDistance, kRayLimit);
    if (staticIndexDirty) RebuildStaticIndex();
    const Vec3 end = q.origin + q.direction * q.maxDistance;
    const Vec3 slack{kBoundsSlack, kBoundsSlack, kBoundsSlack};
    const Aabb ray{Min(q.origin, end) - slack, Max(q.origin, end) + slack};

    // Candidates start where the reach first gets to the ray and end past the last near end
    // before the ray's far side.
    auto first = std::partition_point(staticIndex.begin(), staticIndex.end(),
                                      [&](const StaticEntry& e) { return e.reachZ < ray.min.z; });
    auto last = std::partition_point(first, staticIndex.end(),
                                     [&](const StaticEntry& e) { return e.bounds.min.z <= ray.max.z; });
    for (auto it = first; it != last; ++it)
        if (it->bounds.Overlaps(ray)) TestRay(q, *it->collider);
    for (const StaticEntry& e : wideStatics)
        if (e.bounds.Overlaps(ray)) TestRay(q, *e.collider);
    for (BodyProxy* b : bodies) {
        if (b == q.exclude) continue;
        // The body's bounds in the broadphase hold all its solid shapes where they are now
        // (both are refreshed together after every move).
        const btBroadphaseProxy* proxy = b->body.getBroadphaseHandle();
        if (!proxy || Aabb{FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax)}.Overlaps(ray))
            for (ColliderProxy* c : b->solids) TestRay(q, *c);
        if (q.hitTriggers)  // a wheel's ray passes through them all
            for (ColliderProxy* c : b->triggers) TestRay(q, *c);
    }
    return q.hit != nullptr;
}

}  // namespace engine::detail
