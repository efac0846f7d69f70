#pragma once

#include <vector>

#include "platform/scene/GameObject.h"  // StatedBehaviour.h needs it complete
#include "core/StatedBehaviour.h"
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

class GameManager;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

/// The camera rig: `pivot` follows the player's racer, and this component's own node, a child of
/// the pivot, carries the camera. During the race (state CameraMove) the pivot closes 90 % of the
/// distance to the racer every physics step, without turning. A shop swings the rig to the
/// showcase view and back (tweens layered over the following), every perfect widens the view for
/// a moment, and a small waypoint mover moves the camera node along `pointParent`'s children when
/// the scene asks for it.
///
/// Wide screens (the main camera's aspect at least engine::kWideAspect, 0.74) use their own pitch.
/// Every view move lasts kViewSeconds with the default easing, rotations the short way per Euler
/// axis, and ends exactly on the values below.
class CameraManager : public StatedBehaviour {
public:
    static constexpr float kViewSeconds = 0.5f;
    /// Fraction of the remaining distance to the racer the pivot covers per physics step.
    static constexpr float kFollow = 0.9f;
    /// Pitch of the camera node set on entering the race on a wide screen.
    static constexpr float kWideRacePitch = 25.0f;
    static constexpr float kZoomOutSeconds = 0.5f;
    static constexpr float kZoomBackSeconds = 1.0f;

    // Showcase view (a shop is open).
    static constexpr engine::Vec3 kShopPivotEuler{0.0f, -120.0f, 0.0f};
    static constexpr engine::Vec3 kShopPosition{11.35f, 9.25f, -16.5f};
    static constexpr engine::Vec3 kShopEulerWide{37.0f, -34.5f, 0.0f};
    static constexpr engine::Vec3 kShopEuler{32.0f, -34.5f, 0.0f};
    // Race view.
    static constexpr engine::Vec3 kGamePivotEuler{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 kGamePosition{10.0f, 10.0f, -15.0f};
    static constexpr engine::Vec3 kGameEulerWide{24.0f, -33.7f, 0.0f};
    static constexpr engine::Vec3 kGameEuler{25.0f, -33.7f, 0.0f};

    /// The camera whose field of view is zoomed.
    engine::Ref<engine::Camera> cam;
    /// Degrees; the camera's at the first run, the rest value of every zoom.
    float startFieldOfView = 60.0f;
    /// Easing of a waypoint move that changes both position and rotation.
    engine::Ease moveType = engine::kDefaultEase;
    /// Seconds of a waypoint move.
    float moveTime = 1.0f;
    /// Move to the first waypoint at the first run.
    bool playOnStart = false;
    bool posMove = true;
    bool rotMove = true;
    /// Its direct children are the waypoints.
    engine::Ref<engine::Transform> pointParent;
    /// Follows the player's racer; this component's node hangs under it.
    engine::Ref<engine::Transform> pivot;
    /// The waypoints in child order, gathered at the first run.
    std::vector<engine::Ref<engine::Transform>> points;
    /// The player's racer.
    engine::Ref<engine::Transform> target;
    /// Index of the next waypoint.
    int current = 0;

    void SetVariable(GameManager* gm);
    /// The race begins: the rig follows from now on.
    void StartGame();
    void ShopPosition();
    void GamePosition();
    /// Widens the view by `value` degrees over 0.5 s, then back to the rest value over 1 s. A
    /// pulse during another starts from wherever the view then is.
    void CameraZoomInOut(float value);
    /// Moves the camera node to the next waypoint; nothing past the last one.
    void DeciderAndMove();
    void MoveComplete();
    /// Moves the camera node to `t` (default easing), without advancing the waypoints.
    void MoveManuelPos(engine::Transform* t);
    void ManuelMoveComplete();

    /// The main camera's aspect (this rig's camera, the screen's without either) is wide.
    bool IsWideScreen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    /// The three view tweens: pivot local rotation, node local position and rotation.
    void MoveToView(engine::Vec3 pivotEuler, engine::Vec3 localPosition, engine::Vec3 localEuler);
    /// A move of the camera node to `p`, ending in `done` (on this manager, if it still lives).
    void MoveTo(const engine::Transform& p, engine::Ease positionEase, void (CameraManager::*done)());
};
