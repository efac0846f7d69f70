#include "platform/scene/Component.h"

#include "platform/runtime/Lifecycle.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/GameObject.h"

#include <unordered_map>

namespace engine {

namespace detail {
uint32_t ComponentClassIndex(const std::type_info& type) {
    // Keyed by the type_info's address: a class seen under two addresses (one per shared library)
    // only gets two numbers, each answered by its own cast.
    static std::unordered_map<const std::type_info*, uint32_t> indices;
    auto [it, added] = indices.try_emplace(&type, static_cast<uint32_t>(indices.size() + 1));
    return it->second;
}
}  // namespace detail

Component::~Component() { ++gGeneration; }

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
