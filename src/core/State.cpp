/*
 * Lets state objects, which are not components themselves, reach the scene: calls go on to the
 * prefab, the engine or the current world. Only the transform lookup depends on the owner still
 * existing.
 */
#include "core/State.h"

#include "platform/runtime/World.h"

State::State(engine::GameObject& owner) : attachedObj(&owner) {}

engine::Transform* State::GetTransform() const {
    // Read through the reference on each call, so a state that outlives its owner gets null here.
    engine::GameObject* o = attachedObj.Get();
    return o ? &o->GetTransform() : nullptr;
}

engine::GameObject* State::Instantiate(const engine::Prefab& prefab, engine::Vec3 pos, engine::Quat rot,
                                       engine::Transform* parent) const {
    return prefab.Instantiate(pos, rot, parent);
}

engine::GameObject* State::Instantiate(const engine::Prefab& prefab) const { return prefab.Instantiate(); }

void State::Destroy(engine::Object* object, float desTime) const { engine::Destroy(object, desTime); }

void State::LoadScene(int sceneBuildIndex) const { engine::World::Current().LoadScene(sceneBuildIndex); }

void State::LoadScene(const std::string& sceneName) const { engine::World::Current().LoadScene(sceneName); }

// Takes the index of whatever scene is active, so GameManager_LoseGame replays a level without
// building its name.
void State::RestartScene() const {
    engine::World& world = engine::World::Current();
    world.LoadScene(world.ActiveSceneIndex());
}
