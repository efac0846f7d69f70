/*
 * Places one active mesh at a time in a world and checks what CollectScene puts into a SceneFrame,
 * with and without a view-projection matrix to cull by. The fixture supplies the main camera and
 * screen size on which the expected edges and sizes rest. Each table row creates its object,
 * collects, then deactivates the object, so the counts belong to that row alone. The last test
 * checks the bounding radii of the primitives directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/window/SceneCollector.h"
#include "platform/window/SceneRenderer.h"

using namespace engine;

namespace {

// A camera at the origin looking along +z, 60° vertically, on a 16:9 screen.
struct CullScene : ::testing::Test {
    World world;
    Camera* camera = nullptr;

    void SetUp() override {
        // The expected edges depend on this shape: at depth 10 the view's half width is 10 × tan
        // 30° × 1280/720, about 10.26.
        RenderState::Of(world).SetScreenSize(1280, 720);
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag(Camera::kMainCameraTag);
        camera = c->AddComponent<Camera>();
        camera->SetFieldOfView(60);
    }
    void Box(const std::string& name, Vec3 position, Vec3 scale = Vec3::One()) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetLocalScale(scale);
        o->AddComponent<MeshRenderer>(PrimitiveMesh::Box, Material::Create(name, Color::White()));
    }
    // Collects into a new frame, so the count is of this call alone. A null matrix turns culling
    // off; the matrix is a named local because CollectScene gets its address.
    size_t Gathered(bool cull) {
        SceneFrame frame;
        const Mat4 viewProjection = CameraViewProjection(*camera);
        CollectScene(world, nullptr, camera->GetTransform().Position(), frame, cull ? &viewProjection : nullptr);
        return frame.InstanceCount();
    }
};

TEST_F(CullScene, MeshesWhollyOutOfViewAreLeftOutAndAnyThatReachesIntoItIsKept) {
    // The long arm is 110 wide, so from its centre at x = 60 it reaches back to x = 5, well inside
    // the edge at 10.26. The unit box at the same place ends at 59.5 and stays out. The box
    // centred at 10.6 begins at 10.1, so it still counts as seen.
    const struct {
        const char* name;
        Vec3 position;
        Vec3 scale;
        bool seen;
    } cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"far ahead, inside the far plane", {0, 0, 900}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far to the right", {60, 0, 10}, {1, 1, 1}, false},
        {"centre off to the right, long arm into view", {60, 0, 10}, {110, 1, 1}, true},
        // The right edge is at x = 10.26 at that depth: the box's centre is past it, its near side is not.
        {"centre just past the right edge", {10.6f, 0, 10}, {1, 1, 1}, true},
        {"high above", {0, 40, 10}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, 5000}, {1, 1, 1}, false},
    };
    for (const auto& c : cases) {
        Box(c.name, c.position, c.scale);
        EXPECT_EQ(Gathered(true), c.seen ? 1u : 0u) << c.name;
        EXPECT_EQ(Gathered(false), 1u) << c.name << ": without a view everything is gathered";
        FindObject(c.name)->SetActive(false);
    }
}

TEST_F(CullScene, RoundedMeshesAFewPixelsAcrossGoToTheirFarDetailList) {
    // A unit sphere (radius 0.5) spans 0.5 / tan 30° / depth of the view's half height.
    const struct {
        const char* name;
        PrimitiveMesh mesh;
        float depth;
        // Whether the far-detail list is expected. For the sphere the share of the half height is
        // about 0.043 at depth 20 and 0.035 at depth 25, so the switch must fall between these
        // two.
        bool far;
    } cases[] = {
        {"sphere near", PrimitiveMesh::Sphere, 5, false},
        {"sphere just inside the threshold", PrimitiveMesh::Sphere, 20, false},
        {"sphere far", PrimitiveMesh::Sphere, 25, true},
        {"capsule far", PrimitiveMesh::Capsule, 80, true},
        {"cylinder far", PrimitiveMesh::Cylinder, 80, true},
        {"box far keeps its one list", PrimitiveMesh::Box, 80, false},
        {"wedge far keeps its one list", PrimitiveMesh::Wedge, 80, false},
    };
    for (const auto& c : cases) {
        GameObject* o = GameObject::Create(c.name);
        o->GetTransform().SetPosition({0, 0, c.depth});
        o->AddComponent<MeshRenderer>(c.mesh, Material::Create(c.name, Color::White()));
        SceneFrame frame;
        const Mat4 viewProjection = CameraViewProjection(*camera);
        CollectScene(world, nullptr, camera->GetTransform().Position(), frame, &viewProjection);
        EXPECT_EQ(frame.opaque[DrawMeshIndex(c.mesh, c.far)].size(), 1u) << c.name;
        EXPECT_EQ(frame.InstanceCount(), 1u) << c.name;
        // The list index must lead back to both the mesh and the detail level it was made from.
        EXPECT_EQ(DrawListMesh(DrawMeshIndex(c.mesh, c.far)), c.mesh) << c.name;
        EXPECT_EQ(DrawListIsFar(DrawMeshIndex(c.mesh, c.far)), c.far) << c.name;
        // Without a view nothing is known of its size: full detail.
        CollectScene(world, nullptr, camera->GetTransform().Position(), frame, nullptr);
        // In the rows that expect full detail both calls fill this same list, so a size of 1 also
        // requires that collecting starts the reused frame afresh.
        EXPECT_EQ(frame.opaque[DrawMeshIndex(c.mesh, false)].size(), 1u) << c.name;
        o->SetActive(false);
    }
}

TEST_F(CullScene, BoundingRadiiHoldEachPrimitive) {
    // The unit box's corner, the sphere's surface, the wider of the cylinder's and capsule's ends.
    EXPECT_NEAR(PrimitiveBoundingRadius(PrimitiveMesh::Box), 0.866f, 1e-3f);
    EXPECT_NEAR(PrimitiveBoundingRadius(PrimitiveMesh::Sphere), 0.5f, 1e-3f);
    // Lower bounds only: too small a radius could cull a mesh that is still in view, while a
    // larger one merely keeps a few more.
    EXPECT_GE(PrimitiveBoundingRadius(PrimitiveMesh::Cylinder), 1.0f);
    EXPECT_GE(PrimitiveBoundingRadius(PrimitiveMesh::Plane), 5.0f);
}

}  // namespace
