/*
 * Hides the racers and slides the track, scenery and crowd down for a shop, then brings them all
 * back. SetVariable has to run first, because the other methods work on the references it stores
 * and skip those left unset. The vehicle shop parks the racers before Sink, and shows and releases
 * them only in the callback of Raise.
 */
#include "shop/Showroom.h"

#include "core/GameManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "race/AIVehicleController.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

namespace {

engine::Rigidbody* BodyOf(const engine::Ref<VehicleSystem>& vehicle) {
    VehicleSystem* system = vehicle.Get();
    return system ? system->rb.Get() : nullptr;
}

void SetKinematic(engine::Rigidbody* body, bool kinematic) {
    if (body) body->SetKinematic(kinematic);
}

engine::Transform* NodeNamed(std::string_view name) {
    engine::GameObject* object = engine::FindObject(name);
    return object ? &object->GetTransform() : nullptr;
}

// The target has x 0 and z 0, so a node comes back to its place only if it was built there.
// Killing the older tween keeps a Raise soon after a Sink from competing with it. A missing node
// runs `done` at once, so whatever waits for the move still happens.
void MoveTo(const engine::Ref<engine::Transform>& node, float y, engine::Ease ease, std::function<void()> done) {
    engine::Transform* transform = node.Get();
    if (!transform) {
        if (done) done();
        return;
    }
    engine::Tweens::Kill(*transform);
    engine::Tween move = engine::Tweens::Move(*transform, {0.0f, y, 0.0f}, Showroom::kMoveSeconds).SetEase(ease);
    if (done) move.OnComplete(std::move(done));
}

}  // namespace

void Showroom::SetVariable(GameManager* gm) {
    if (!gm) return;
    uIManager = gm->uIManager;
    gameData = gm->gameData;
    player = gm->player;
    enemy = gm->enemy;
    platforms = NodeNamed("Platforms");
    environment = NodeNamed("Environment");
    spectators = NodeNamed("Spectators");
}

void Showroom::ParkRacers() const {
    if (VehicleController* racer = player.Get()) {
        SetKinematic(BodyOf(racer->vehicle), true);
        racer->GetGameObject().SetActive(false);
    }
    if (AIVehicleController* racer = enemy.Get()) {
        SetKinematic(BodyOf(racer->vehicle), true);
        racer->GetGameObject().SetActive(false);
    }
}

void Showroom::ShowPlayer() const {
    if (VehicleController* racer = player.Get()) racer->GetGameObject().SetActive(true);
}

void Showroom::ShowOpponent() const {
    AIVehicleController* racer = enemy.Get();
    if (!racer) return;
    racer->GetGameObject().SetActive(true);
    // Comes after the activation because the control loop stops while the racer is hidden.
    racer->RestartAI();
}

// Separate from showing the racers: a body released before the track is back would have nothing
// under it.
void Showroom::ReleaseBodies() const {
    if (VehicleController* racer = player.Get()) SetKinematic(BodyOf(racer->vehicle), false);
    if (AIVehicleController* racer = enemy.Get()) SetKinematic(BodyOf(racer->vehicle), false);
}

void Showroom::Sink() const {
    MoveTo(platforms, -kSinkDepth, engine::Ease::InQuint, nullptr);
    MoveTo(environment, -kSinkDepth, engine::Ease::InQuint, nullptr);
    MoveTo(spectators, -kSinkDepth, engine::Ease::InQuint, nullptr);
}

void Showroom::Raise(std::function<void()> done) const {
    // Only the track carries `done`; the three moves last equally long.
    MoveTo(platforms, 0.0f, engine::Ease::OutCirc, std::move(done));
    MoveTo(environment, 0.0f, engine::Ease::OutCirc, nullptr);
    MoveTo(spectators, 0.0f, engine::Ease::OutCirc, nullptr);
}
