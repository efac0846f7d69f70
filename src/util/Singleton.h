#pragma once

#include <string>
#include <typeinfo>

#include "platform/runtime/World.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Velmoran {

/// The full name of a type with its namespaces written with dots ("Common.NetworkController").
std::string TypeFullName(const std::type_info& type);

/// A component of which one instance is wanted, found or created on demand. T derives from
/// Singleton<T>; a T that overrides OnCreate calls Singleton<T>::OnCreate() first.
///
/// The base does not keep its object across scene loads: when the scene that holds the instance
/// goes, the next Instance() finds or creates a new one.
template <class T>
class Singleton : public engine::Behaviour {
public:
    /// The live instance: the one already known, else any live T in the loaded scenes, else a
    /// new T on a new object named after T's full type name.
    static T* Instance() {
        if (T* known = _instance.Get()) return known;
        if (T* found = engine::World::Current().FindFirst<T>()) {
            _instance = found;
            return found;
        }
        engine::GameObject* object = engine::GameObject::Create(TypeFullName(typeid(T)));
        T* created = object->AddComponent<T>();
        _instance = created;
        return created;
    }

protected:
    /// The first T created takes the slot; a later one destroys its own object (at the end of the
    /// frame).
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
        } else if (_instance.Get() != self) {
            engine::Destroy(&GetGameObject());
        }
    }

    /// True when this component is not the instance (a copy about to be destroyed).
    bool IsDuplicate() const { return _instance.Get() != static_cast<const T*>(this); }

    static inline engine::Ref<T> _instance;
};

}  // namespace Velmoran
