/*
 * Builds a camera under a pivot at the player's start, sets its lens and connects a manager to the
 * camera, the pivot and a separate points node. The caller gets the manager back and reaches the
 * rest through it.
 */
#include "scenes/CameraRig.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "race/CameraManager.h"

CameraManager* BuildCameraRig(engine::Vec3 playerStart) {
    using engine::GameObject;
    // The pivot carries the place and the camera a local offset, so moving the pivot keeps the
    // view's framing.
    GameObject* pivot = GameObject::Create("Camera Pivot");
    pivot->GetTransform().SetPosition(playerStart);
    // Created without a parent, so the points do not move with the pivot.
    GameObject* points = GameObject::Create("Camera Points");

    GameObject* node = GameObject::Create("Main Camera", &pivot->GetTransform());
    node->SetTag(engine::Camera::kMainCameraTag);
    // The race view from the first frame; the manager's own wide-screen pitch comes at the start.
    node->GetTransform().SetLocalPosition(CameraManager::kGamePosition);
    node->GetTransform().SetLocalEulerAngles(CameraManager::kGameEuler);
    auto* camera = node->AddComponent<engine::Camera>();
    camera->SetFieldOfView(camera_rig::kFieldOfView);
    camera->SetNearClipPlane(camera_rig::kNearClip);
    camera->SetFarClipPlane(camera_rig::kFarClip);
    camera->SetBackgroundColor(camera_rig::kSky);

    auto* rig = node->AddComponent<CameraManager>();
    rig->cam = camera;
    rig->pivot = &pivot->GetTransform();
    rig->pointParent = &points->GetTransform();
    rig->playOnStart = false;
    return rig;
}
