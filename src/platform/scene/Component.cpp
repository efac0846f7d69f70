#include "platform/scene/Component.h"

#include "platform/runtime/Lifecycle.h"
#include "platform/scene/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }
World& Component::GetWorld() const { return owner->GetWorld(); }
const std::string& Component::Name() const { return owner->Name(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (value) {
        if (!live && Lifecycle::ShouldBeLive(*this)) Lifecycle::Enable(*this);
    } else if (live) {
        Lifecycle::Disable(*this);
    }
}

}  // namespace engine
