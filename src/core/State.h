#pragma once

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class Object;
class Transform;
}  // namespace engine

/// Base of every state object: a plain object made at a transition and dropped at the next one.
/// Its behaviour lives in the hooks; every hook is empty here.
class State {
public:
    explicit State(engine::GameObject& attachedObj);
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void TickFixed() {}
    virtual void Tick() {}
    virtual void TickLate() {}
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}

    /// The owner's scene node (follows it wherever it moves); null once the owner is gone.
    engine::Transform* GetTransform() const;

protected:
    /// A hook kept for derived states; nothing calls it.
    virtual void OnStateDone() {}

    engine::GameObject* Instantiate(const engine::Prefab& prefab, engine::Vec3 pos, engine::Quat rot,
                                    engine::Transform* parent) const;
    engine::GameObject* Instantiate(const engine::Prefab& prefab) const;
    void Destroy(engine::Object* object, float desTime) const;
    void LoadScene(int sceneBuildIndex) const;
    void LoadScene(const std::string& sceneName) const;
    /// Reloads the active scene by its build index.
    void RestartScene() const;

    engine::Ref<engine::GameObject> attachedObj;
};
