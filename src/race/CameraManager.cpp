/*
 * Moves the camera rig in response to game events: following the player's racer, swinging between
 * shop and race views, pulsing the field of view and stepping through waypoints. Handlers are
 * registered while the component is enabled, and the view, zoom and waypoint ones start tweens, so
 * they return before the motion ends. Following is left to a CameraMove state, which reads the
 * pivot and the target stored here. Waypoint moves report back through a completion callback that
 * raises CameraMoveCompleted.
 */
#include "race/CameraManager.h"

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "race/CameraMove.h"
#include "vehicles/VehicleController.h"

void CameraManager::OnEnable() {
    EventManager::SetVariable.Add(this, &CameraManager::SetVariable);
    EventManager::StartGame.Add(this, &CameraManager::StartGame);
    EventManager::CameraMoveNextPoint.Add(this, &CameraManager::DeciderAndMove);
    EventManager::CameraMoveManuelPos.Add(this, &CameraManager::MoveManuelPos);
    EventManager::CameraZoomInOut.Add(this, &CameraManager::CameraZoomInOut);
    EventManager::CameraShopPosition.Add(this, &CameraManager::ShopPosition);
    EventManager::CameraGamePosition.Add(this, &CameraManager::GamePosition);
}

void CameraManager::OnDisable() {
    EventManager::SetVariable.Remove(this, &CameraManager::SetVariable);
    EventManager::StartGame.Remove(this, &CameraManager::StartGame);
    EventManager::CameraMoveNextPoint.Remove(this, &CameraManager::DeciderAndMove);
    EventManager::CameraMoveManuelPos.Remove(this, &CameraManager::MoveManuelPos);
    EventManager::CameraZoomInOut.Remove(this, &CameraManager::CameraZoomInOut);
    EventManager::CameraShopPosition.Remove(this, &CameraManager::ShopPosition);
    EventManager::CameraGamePosition.Remove(this, &CameraManager::GamePosition);
}

// The waypoints must be gathered before DeciderAndMove runs, since an empty list makes it return
// at once.
void CameraManager::OnStart() {
    StatedBehaviour::OnStart();
    if (engine::Camera* camera = cam.Get()) startFieldOfView = camera->FieldOfView();
    if (const engine::Transform* parent = pointParent.Get())
        for (size_t i = 0; i < parent->ChildCount(); ++i) points.emplace_back(parent->GetChild(i));
    if (playOnStart) DeciderAndMove();
}

// Without a player the target is cleared, and CameraMove then leaves the pivot where it is.
void CameraManager::SetVariable(GameManager* gm) {
    VehicleController* player = gm ? gm->player.Get() : nullptr;
    target = player ? &player->GetTransform() : nullptr;
    if (!player) engine::Log::Error("camera rig '" + Name() + "': no player's racer to follow");
}

void CameraManager::StartGame() { SetState(std::make_shared<CameraMove>(*this)); }

bool CameraManager::IsWideScreen() const {
    const engine::Camera* main = engine::Camera::Main();
    if (!main) main = cam.Get();
    return engine::IsWideAspect(main ? main->Aspect() : engine::Screen::Aspect());
}

void CameraManager::MoveToView(engine::Vec3 pivotEuler, engine::Vec3 localPosition, engine::Vec3 localEuler) {
    if (engine::Transform* p = pivot.Get()) engine::Tweens::RotateLocal(*p, pivotEuler, kViewSeconds);
    engine::Transform& node = GetTransform();
    engine::Tweens::MoveLocal(node, localPosition, kViewSeconds);
    engine::Tweens::RotateLocal(node, localEuler, kViewSeconds);
}

void CameraManager::ShopPosition() {
    MoveToView(kShopPivotEuler, kShopPosition, IsWideScreen() ? kShopEulerWide : kShopEuler);
}

void CameraManager::GamePosition() {
    MoveToView(kGamePivotEuler, kGamePosition, IsWideScreen() ? kGameEulerWide : kGameEuler);
}

// Both legs aim at absolute values taken from the rest angle, so overlapping pulses do not add up:
// with a rest of 60 and a value of 5 the view goes to 65, then back to 60.
void CameraManager::CameraZoomInOut(float value) {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    const float rest = startFieldOfView;
    auto get = [camera] { return camera->FieldOfView(); };
    auto set = [camera](float fov) { camera->SetFieldOfView(fov); };
    engine::Tweens::To(camera, get, set, rest + value, kZoomOutSeconds)
        .OnComplete([camera, get, set, rest] { engine::Tweens::To(camera, get, set, rest, kZoomBackSeconds); });
}

// Just one tween carries the callback even when two run, so a waypoint move advances the index
// once. With posMove and rotMove both off no tween starts, `done` is not called and no completion
// is raised.
void CameraManager::MoveTo(const engine::Transform& p, engine::Ease positionEase, void (CameraManager::*done)()) {
    engine::Transform& node = GetTransform();
    engine::Ref<CameraManager> self(this);
    auto complete = [self, done] {
        if (CameraManager* manager = self.Get()) (manager->*done)();
    };
    // Position and angles are copied at the start, so a waypoint that moves during the tween does
    // not change where the camera ends.
    const engine::Vec3 position = p.Position();
    const engine::Vec3 euler = p.EulerAngles();
    if (posMove && rotMove) {
        engine::Tweens::Move(node, position, moveTime).SetEase(positionEase).OnComplete(complete);
        engine::Tweens::Rotate(node, euler, moveTime);
    } else if (posMove) {
        engine::Tweens::Move(node, position, moveTime).OnComplete(complete);
    } else if (rotMove) {
        engine::Tweens::Rotate(node, euler, moveTime).OnComplete(complete);
    }
}

void CameraManager::DeciderAndMove() {
    // The index equals the list's size once the last waypoint is done: with three points, 3
    // returns here and raises nothing.
    if (current < 0 || current >= static_cast<int>(points.size())) return;
    const engine::Transform* p = points[static_cast<size_t>(current)].Get();
    if (!p) {
        engine::Log::Error("camera rig '" + Name() + "': waypoint " + std::to_string(current) + " is gone");
        return;
    }
    MoveTo(*p, moveType, &CameraManager::MoveComplete);
}

void CameraManager::MoveComplete() {
    // Advanced before the event goes out, so a listener that asks for the next point at once gets
    // the following one, not the point just reached.
    current += 1;
    EventManager::CameraMoveCompleted.Raise();
}

void CameraManager::MoveManuelPos(engine::Transform* t) {
    if (!t) return;
    MoveTo(*t, engine::kDefaultEase, &CameraManager::ManuelMoveComplete);
}

void CameraManager::ManuelMoveComplete() { EventManager::CameraMoveCompleted.Raise(); }
