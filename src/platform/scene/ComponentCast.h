#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

namespace detail {
/// A small number for each concrete component class, given when one is first attached.
uint32_t ComponentClassIndex(const std::type_info& type);

inline constexpr int32_t kCastUnknown = INT32_MIN;
inline constexpr int32_t kCastFails = INT32_MIN + 1;

/// For the cast to T: per concrete class index, where the T inside such a component sits, or
/// whether there is none. The layout of a complete object is fixed by its class, so one
/// dynamic_cast per class answers for every later component of that class.
template <class T>
std::vector<int32_t>& CastOffsets() {
    static std::vector<int32_t> offsets;
    return offsets;
}
}  // namespace detail

/// dynamic_cast<T*>(component), remembered per concrete class. The runtime's cast walks the class
/// tree comparing names as strings, and a look-up over a whole scene asks it thousands of times.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const uint32_t index = component->classIndex;
        if (index == 0) return dynamic_cast<T*>(component);  // not attached yet: no class index
        std::vector<int32_t>& offsets = detail::CastOffsets<T>();
        if (index >= offsets.size()) offsets.resize(index + 1, detail::kCastUnknown);
        int32_t& offset = offsets[index];
        if (offset == detail::kCastUnknown) {
            T* cast = dynamic_cast<T*>(component);
            offset = cast ? static_cast<int32_t>(reinterpret_cast<const char*>(cast) -
                                                 reinterpret_cast<const char*>(component))
                          : detail::kCastFails;
            return cast;
        }
        if (offset == detail::kCastFails) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

}  // namespace engine
