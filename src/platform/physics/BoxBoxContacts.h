#pragma once

// Box-against-box contacts that hold steady on a sliding face (why in BoxBoxContacts.cpp).

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace engine::detail {

/// Makes the box-box algorithm that keeps a face lying flat on another face in contact at all of
/// its corners while it slides. Registered with the dispatcher for every box pair, compound children included.
struct BoxBoxContactsCreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
};

}  // namespace engine::detail
