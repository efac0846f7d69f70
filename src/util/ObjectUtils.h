#pragma once

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace Velmoran::Utils {

/// The same child clearing as Extensions::ClearAllChild, under the utilities' name.
class ObjectUtils {
public:
    ObjectUtils() = delete;

    /// Requests the destruction of every child's object (gone at the end of the frame).
    static void ClearAllChild(engine::GameObject& object);
    static void ClearAllChild(engine::Transform& node);
    static void ClearAllChild(engine::Component& nodeComponent);
};

}  // namespace Velmoran::Utils
