/*
 * Checks the camera's projection and its inverse, the limits on its settings, the choice of the
 * main camera, and the screen size it all depends on. The projection tests set the screen size
 * first, place a camera with MakeCamera, and compare screen points within a small tolerance.
 * Screen points have their origin at the bottom left, and their z holds the depth along the view.
 * The screen size is reached through static calls but starts afresh with a new World, which is why
 * a World is declared first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"

using namespace engine;

namespace {

// Compares axis by axis, so a failure shows which coordinate is off, with the case's text beside
// it.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

Camera* MakeCamera(Vec3 position, Vec3 euler, float fov = 60.0f) {
    GameObject* o = GameObject::Create("Camera");
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetEulerAngles(euler);
    Camera* c = o->AddComponent<Camera>();
    c->SetFieldOfView(fov);
    return c;
}

TEST(Camera, WorldToScreenOfKnownPoints) {
    World world;
    Screen::SetSize(800, 600);
    // Half of the 60 degree vertical view. At depth d the view reaches d * t30 up or down and d *
    // t30 * aspect to either side, which places the edge points below.
    const float t30 = std::tan(30.0f * kDegToRad);
    const float aspect = 800.0f / 600.0f;
    struct Case {
        Vec3 cameraPosition, cameraEuler, world, screen;
        const char* what;
    };
    // For the top edge, the height t30 * 10 at depth 10 is the full half view, so y = 300 + 300 =
    // 600. With a yaw of 90 the camera looks along +x and its right is -z, so a point at +z lands
    // on the left edge.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {400, 300, 10}, "straight ahead: the centre"},
        {{0, 0, 0}, {0, 0, 0}, {0, t30 * 10, 10}, {400, 600, 10}, "top edge of a 60 degree view"},
        {{0, 0, 0}, {0, 0, 0}, {0, -t30 * 5, 5}, {400, 0, 5}, "bottom edge: the origin is at the bottom"},
        {{0, 0, 0}, {0, 0, 0}, {-t30 * aspect * 10, 0, 10}, {0, 300, 10}, "left edge: the origin is at the left"},
        {{0, 0, 0}, {0, 0, 0}, {t30 * aspect * 20, t30 * 20, 20}, {800, 600, 20}, "top right corner"},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, -10}, {400, 300, -10}, "behind the camera: negative depth"},
        {{5, 2, -3}, {0, 0, 0}, {5, 2, 7}, {400, 300, 10}, "a moved camera"},
        {{0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {400, 300, 10}, "yawed right it looks along +x"},
        {{0, 0, 0}, {0, 90, 0}, {10, 0, 10 * t30 * aspect}, {0, 300, 10}, "yawed right, +z is on its left"},
        {{0, 0, 0}, {90, 0, 0}, {0, -10, 0}, {400, 300, 10}, "pitched 90 it looks down"},
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.cameraPosition, c.cameraEuler);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 2e-3f, c.what);
        // Each case gives up its camera before the next is made. The tick of 0 runs a frame
        // without moving the clock.
        world.Destroy(&camera->GetGameObject());
        world.Tick(0);
    }
}

TEST(Camera, ScreenPointsAndRaysAreTheInverseOfProjection) {
    World world;
    Screen::SetSize(1080, 1920);
    Camera* camera = MakeCamera({10, 10, -15}, {25, -33.7f, 0}, 62);
    camera->SetNearClipPlane(0.5f);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, -1, 20}, Vec3{-4, 6, 8}}) {
        // The z of s has to be kept, as ScreenToWorldPoint needs the depth to pick one point on
        // the line through the pixel. The ray below takes only x and y.
        Vec3 s = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(s), p, 1e-3f, "back from the screen");
        Ray ray = camera->ScreenPointToRay(Vec2{s.x, s.y});
        // The ray starts on the near plane and passes through the point.
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, 0.5f, 1e-4f);
        Vec3 toPoint = p - ray.origin;
        // The cross product's length is 0 for parallel directions but also for opposite ones, so
        // the dot product then checks that the point lies ahead of the origin.
        EXPECT_NEAR(Cross(toPoint.Normalized(), ray.direction).Length(), 0.0f, 1e-4f);
        EXPECT_GT(Dot(toPoint, ray.direction), 0.0f);
    }
}

TEST(Camera, AspectFollowsTheScreenUnlessSet) {
    World world;
    Camera* camera = MakeCamera({}, {});
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
    Screen::SetSize(1536, 2048);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.75f);
    // An aspect set by hand outlasts later screen changes until ResetAspect ties it to the screen
    // again.
    camera->SetAspect(2.0f);
    Screen::SetSize(800, 600);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->Aspect(), 800.0f / 600.0f);
}

TEST(Camera, FieldOfViewAndClipPlanesStayUsable) {
    World world;
    Camera* camera = MakeCamera({}, {});
    camera->SetFieldOfView(200);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 179);
    camera->SetFieldOfView(-5);
    EXPECT_GT(camera->FieldOfView(), 0);
    camera->SetNearClipPlane(0);
    EXPECT_GT(camera->NearClipPlane(), 0);
    // A far plane asked for in front of the near one is corrected to lie behind it, so the depth
    // range stays above zero.
    camera->SetFarClipPlane(camera->NearClipPlane() - 1);
    EXPECT_GT(camera->FarClipPlane(), camera->NearClipPlane());
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    // Made first, this camera would win if the tag were not looked at.
    Camera* untagged = MakeCamera({}, {});
    Camera* first = MakeCamera({}, {});
    first->GetGameObject().SetTag("MainCamera");
    Camera* second = MakeCamera({}, {});
    second->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Main is worked out from the current state: the camera passed over while disabled is found
    // again once enabled.
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    (void)untagged;
}

TEST(Screen, WideFromAnAspectOf074) {
    World world;
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_FALSE(Screen::IsWide());
    // The limit of 0.74 is inclusive: 740 / 1000 meets it, while 7399 / 10000 = 0.7399 falls just
    // short.
    const struct {
        int w, h;
        bool wide;
    } cases[] = {{740, 1000, true}, {7399, 10000, false}, {1536, 2048, true}, {1080, 1920, false}, {1920, 1080, true}};
    for (auto c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Screen::IsWide(), c.wide) << c.w << "x" << c.h;
    }
    Screen::SetSize(0, 100);  // ignored, logged
    // The refused size leaves the last one from the loop, 1920 by 1080, in place.
    EXPECT_EQ(Screen::Width(), 1920);
}

TEST(Screen, EachWorldStartsAtThePhoneSize) {
    {
        // The inner scope ends this world before the second is made, so the check shows that 800
        // by 600 is not carried over.
        World first;
        Screen::SetSize(800, 600);
        EXPECT_EQ(Screen::Width(), 800);
    }
    World second;
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
}

}  // namespace
