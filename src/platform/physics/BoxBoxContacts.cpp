// Bullet's box-box algorithm runs its detector first and drops the points that no longer hold
// afterwards. A box sliding over a face has moved off every point of the last step, but those
// stale points are still in the manifold when this step's four arrive: a full manifold keeps at
// most four and gives up some of the new ones to keep stale ones, which the refresh then drops.
// Such a box keeps two or three points a step, and a step left with two on one edge lets the
// solver spin the body hard about that edge. Here the stale points go first, so a face lying flat
// on another keeps its four points however it slides.

#include "platform/physics/BoxBoxContacts.h"

#include <new>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine::detail {

namespace {

class BoxBoxContacts final : public btActivatingCollisionAlgorithm {
public:
    BoxBoxContacts(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                   const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(info, body0, body1) {
        if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject()))
            manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    }
    ~BoxBoxContacts() override {
        if (manifold) m_dispatcher->releaseManifold(manifold);
    }
    BoxBoxContacts(const BoxBoxContacts&) = delete;
    BoxBoxContacts& operator=(const BoxBoxContacts&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override {
        if (!manifold) return;
        const auto* box0 = static_cast<const btBoxShape*>(body0->getCollisionShape());
        const auto* box1 = static_cast<const btBoxShape*>(body1->getCollisionShape());
        result->setPersistentManifold(manifold);
        result->refreshContactPoints();  // the stale points go before the new ones come
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
        input.m_transformA = body0->getWorldTransform();
        input.m_transformB = body1->getWorldTransform();
        btBoxBoxDetector detector(box0, box1);
        detector.getClosestPoints(input, *result, dispatchInfo.m_debugDraw);
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold) manifolds.push_back(manifold);
    }

private:
    btPersistentManifold* manifold = nullptr;
};

}  // namespace

btCollisionAlgorithm* BoxBoxContactsCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                         const btCollisionObjectWrapper* body0,
                                                                         const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxBoxContacts));
    return new (memory) BoxBoxContacts(info, body0, body1);
}

}  // namespace engine::detail
