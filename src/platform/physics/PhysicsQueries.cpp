// Ray queries against our colliders' exact shapes. They do not walk Bullet's broadphase: the
// colliders without a body sit in a grid of their own along the track, and the few bodies are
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
/// Cells of the ray queries' index are this long along z or more: a few colliders each on a
/// track, and a ray straight down crosses one.
constexpr float kCellSize = 4.0f;
constexpr size_t kMaxCells = 4096;
/// Longer than this along z, a collider does not stretch the grid (it is listed in every cell it
/// reaches all the same).
constexpr float kWideZ = 100.0f;
/// A ray's bounds are widened by this before they select candidates, so that rounding in the
/// bounds never drops a shape the exact test would hit.
constexpr float kBoundsSlack = 1e-3f;

Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

/// Whether the object's bounds in the broadphase meet the ray's; one not in the broadphase may.
bool MayMeet(const btCollisionObject& object, const Aabb& ray) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return !proxy || Aabb{FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax)}.Overlaps(ray);
}

}  // namespace

// A trigger flag changes only while the collider is out of the index (see ReplaceCollider).
std::vector<StaticEntry>& StaticCellLists::Of(const ColliderProxy& p) { return p.trigger ? triggers : solids; }

size_t PhysicsImpl::StaticCell(float z) const {
    const float at = (z - staticCellsStart) / staticCellSize;
    if (!(at > 0.0f)) return 0;  // before the grid, or not a number
    const size_t last = staticCells.size() - 1;
    // Within the grid the index fits 32 bits, whose conversion from a float is one instruction.
    return at >= static_cast<float>(last) ? last : static_cast<uint32_t>(at);
}

void PhysicsImpl::RebuildStaticIndex() {
    // The grid spans the centres of the colliders that are not very long along z; its two end
    // cells take whatever reaches past it.
    float low = INFINITY, high = -INFINITY;
    for (ColliderProxy* p : colliderSlots) {
        if (!p || p->body) continue;
        p->indexedBounds = BoundsOf(p->world);
        const Aabb& b = p->indexedBounds;
        const float centre = (b.min.z + b.max.z) * 0.5f;
        if (b.max.z - b.min.z > kWideZ || !std::isfinite(centre)) continue;
        low = std::min(low, centre);
        high = std::max(high, centre);
    }
    if (!(low <= high)) low = high = 0.0f;
    staticCellSize = std::max(kCellSize, (high - low) / static_cast<float>(kMaxCells));
    staticCellsStart = low;
    staticCellsEnd = high;
    for (StaticCellLists& cell : staticCells) {
        cell.solids.clear();
        cell.triggers.clear();
    }
    staticCells.resize(static_cast<size_t>((high - low) / staticCellSize) + 1);
    for (ColliderProxy* p : colliderSlots) {
        if (!p || p->body) continue;
        const Aabb& b = p->indexedBounds;
        for (size_t i = StaticCell(b.min.z), last = StaticCell(b.max.z); i <= last; ++i)
            staticCells[i].Of(*p).push_back({b, p});
    }
    staticIndexDirty = false;
}

StaticEntry* PhysicsImpl::EntryIn(std::vector<StaticEntry>& cell, const ColliderProxy& p) {
    auto it = std::find_if(cell.begin(), cell.end(), [&](const StaticEntry& e) { return e.collider == &p; });
    if (it != cell.end()) return &*it;
    assert(false && "a collider without a body is in the ray index");
    staticIndexDirty = true;  // laid out again by the next query
    return nullptr;
}

void PhysicsImpl::RefitStaticEntry(ColliderProxy& p) {
    if (staticIndexDirty) return;  // the next query rebuilds everything anyway
    const Aabb old = p.indexedBounds;
    p.indexedBounds = BoundsOf(p.world);
    const Aabb& now = p.indexedBounds;
    const size_t oldFirst = StaticCell(old.min.z), oldLast = StaticCell(old.max.z);
    const size_t first = StaticCell(now.min.z), last = StaticCell(now.max.z);
    // The order within a cell does not matter: a ray's answer is the same in any order.
    for (size_t i = oldFirst; i <= oldLast; ++i) {
        std::vector<StaticEntry>& cell = staticCells[i].Of(p);
        StaticEntry* it = EntryIn(cell, p);
        if (!it) return;
        if (i >= first && i <= last) {
            it->bounds = now;
        } else {
            *it = cell.back();
            cell.pop_back();
        }
    }
    for (size_t i = first; i <= last; ++i)
        if (i < oldFirst || i > oldLast) staticCells[i].Of(p).push_back({now, &p});
}

void PhysicsImpl::IndexStatic(ColliderProxy& p) {
    if (staticIndexDirty) return;  // the next query lays the grid out with it
    p.indexedBounds = BoundsOf(p.world);
    const Aabb& b = p.indexedBounds;
    // Past the grid's ends it would crowd an end cell (the next scene's track, say): the next
    // query lays the grid out again instead.
    const float centre = (b.min.z + b.max.z) * 0.5f;
    if (!(centre >= staticCellsStart && centre <= staticCellsEnd)) {
        staticIndexDirty = true;
        return;
    }
    for (size_t i = StaticCell(b.min.z), last = StaticCell(b.max.z); i <= last; ++i)
        staticCells[i].Of(p).push_back({b, &p});
}

void PhysicsImpl::UnindexStatic(ColliderProxy& p) {
    if (staticIndexDirty) return;
    const Aabb& b = p.indexedBounds;
    for (size_t i = StaticCell(b.min.z), last = StaticCell(b.max.z); i <= last; ++i) {
        std::vector<StaticEntry>& cell = staticCells[i].Of(p);
        StaticEntry* it = EntryIn(cell, p);
        if (!it) return;
        *it = cell.back();
        cell.pop_back();
    }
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

    const size_t firstCell = StaticCell(ray.min.z), lastCell = StaticCell(ray.max.z);
    auto testCell = [&](size_t i, const std::vector<StaticEntry>& cell) {
        for (const StaticEntry& e : cell) {
            // A collider in several of the ray's cells is tested in the first of them only.
            if (i > firstCell && StaticCell(e.bounds.min.z) < i) continue;
            if (e.bounds.Overlaps(ray)) TestRay(q, *e.collider);
        }
    };
    for (size_t i = firstCell; i <= lastCell; ++i) {
        testCell(i, staticCells[i].solids);
        if (q.hitTriggers) testCell(i, staticCells[i].triggers);
    }
    for (BodyProxy* b : bodies) {
        if (b == q.exclude) continue;
        // The body's bounds in the broadphase hold all its solid shapes where they are now, and
        // a trigger's own bounds its shape (each is refreshed with its shape after every move).
        if (MayMeet(b->body, ray))
            for (ColliderProxy* c : b->solids) TestRay(q, *c);
        if (q.hitTriggers)  // a wheel's ray passes through them all
            for (ColliderProxy* c : b->triggers)
                if (MayMeet(c->object, ray)) TestRay(q, *c);
    }
    return q.hit != nullptr;
}

}  // namespace engine::detail
