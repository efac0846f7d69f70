#pragma once

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"

namespace Velmoran {

/// True in development builds (assertions on): SDK debug output and verbose logs.
#ifndef NDEBUG
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

/// The publisher managers' single-instance rule, called when a manager is created: the first one
/// takes `slot` and its object is kept across scene loads; a later copy (a later scene carrying
/// another) destroys its own object and answers false, and must then stay inert (no subscriptions,
/// no start-up), since the object only goes at the end of the frame.
template <class T>
bool ClaimInstance(T*& slot, T& self) {
    if (slot == nullptr) {
        slot = &self;
        engine::GameObject& object = self.GetGameObject();
        object.GetWorld().KeepAcrossLoads(object);
        return true;
    }
    if (slot != &self) {
        engine::Destroy(&self.GetGameObject());
        return false;
    }
    return true;
}

/// Called when a manager is destroyed: empties the slot if it held this one.
template <class T>
void ReleaseInstance(T*& slot, T& self) {
    if (slot == &self) slot = nullptr;
}

}  // namespace Velmoran
