/*
 * Checks the generated primitive meshes against their declared bounds, winding and level of
 * detail, and the renderer's matrices against the camera's own projection. The mesh tests walk the
 * vertices and index triples that BuildPrimitiveMesh returns. The matrix test sends world points
 * through both routes and compares pixels and depth, so drawing and WorldToScreenPoint cannot
 * drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/window/PrimitiveGeometry.h"
#include "platform/window/RenderMath.h"

using namespace engine;

namespace {

TEST(PrimitiveGeometry, EveryShapeFillsItsBoundsAndFacesOutwardOnScreenAtEitherDetail) {
    for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Far})
    for (PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere,
                               PrimitiveMesh::Capsule, PrimitiveMesh::Plane, PrimitiveMesh::Wedge}) {
        SCOPED_TRACE(std::string(PrimitiveMeshName(mesh)) + (detail == MeshDetail::Far ? " far" : " full"));
        MeshData data = BuildPrimitiveMesh(mesh, detail);
        ASSERT_FALSE(data.indices.empty());
        ASSERT_EQ(data.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex replaces both corners on every axis.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : data.vertices) {
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v.position[k]);
                hi[k] = std::max(hi[k], v.position[k]);
            }
            EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
        }
        Bounds b = PrimitiveBounds(mesh);
        for (int k = 0; k < 3; ++k) {
            // Compared from both sides: a mesh that falls short of its bounds fails just as one
            // that sticks out does.
            EXPECT_NEAR(lo[k], b.Min()[k], 1e-4f) << "axis " << k;
            EXPECT_NEAR(hi[k], b.Max()[k], 1e-4f) << "axis " << k;
        }
        // Front faces are those a viewer in front of the face sees counter-clockwise; in this
        // left-handed world that is an edge cross product pointing away from the viewer, that
        // is against the outward normal.
        for (size_t i = 0; i < data.indices.size(); i += 3) {
            const MeshVertex &a = data.vertices[data.indices[i]], &bv = data.vertices[data.indices[i + 1]],
                             &c = data.vertices[data.indices[i + 2]];
            // The three vertex normals are summed because they differ across a rounded face; only
            // the sign matters, so the sum needs no normalizing. A triangle without area has a
            // zero cross product and fails too.
            Vec3 cross = Cross(bv.position - a.position, c.position - a.position);
            ASSERT_LT(Dot(cross, a.normal + bv.normal + c.normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(PrimitiveGeometry, FarDetailHasFewerTrianglesOnlyForRoundedShapes) {
    for (PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere,
                               PrimitiveMesh::Capsule, PrimitiveMesh::Plane, PrimitiveMesh::Wedge}) {
        SCOPED_TRACE(std::string(PrimitiveMeshName(mesh)));
        // Index counts stand in for triangle counts, at three indices each.
        const size_t full = BuildPrimitiveMesh(mesh, MeshDetail::Full).indices.size();
        const size_t far = BuildPrimitiveMesh(mesh, MeshDetail::Far).indices.size();
        const bool rounded =
            mesh == PrimitiveMesh::Cylinder || mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Capsule;
        if (rounded)
            EXPECT_LT(far, full);
        else
            EXPECT_EQ(far, full);
    }
}

TEST(PrimitiveGeometry, WedgeRisesTowardsForward) {
    MeshData data = BuildPrimitiveMesh(PrimitiveMesh::Wedge);
    for (const MeshVertex& v : data.vertices)
        if (v.position.y > 0.49f) {
            // The height filter sits just under the top at 0.5, so it picks the raised edge
            // despite float rounding.
            EXPECT_NEAR(v.position.z, 0.5f, 1e-5f) << "only the front edge is high";
        }
}

TEST(RenderMath, ProjectionLandsWhereTheCameraSaysPointsAre) {
    World world;
    // Set before the camera's aspect is read; the same 800 and 600 turn clip coordinates into
    // pixels below.
    Screen::SetSize(800, 600);
    GameObject* o = GameObject::Create("Camera");
    o->GetTransform().SetPosition({3, 4, -12});
    // Turned about all three axes, so a wrong sign or rotation order in the view matrix moves the
    // points visibly.
    o->GetTransform().SetEulerAngles({18, -25, 5});
    Camera* camera = o->AddComponent<Camera>();
    camera->SetFieldOfView(52);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(400);
    // The view matrix stands on the right because it is applied to the point first, before the
    // projection.
    const Mat4 vp = PerspectiveMatrix(camera->FieldOfView(), camera->Aspect(), camera->NearClipPlane(),
                                      camera->FarClipPlane()) *
                    ViewMatrix(o->GetTransform().Position(), o->GetTransform().Rotation());
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-4, 2, 10}, Vec3{6, -1, 30}, Vec3{1, 7, 3}}) {
        Vec3 screen = camera->WorldToScreenPoint(p);
        Vec4 clip = vp.Transform(Vec4{p, 1});
        // The point must lie in front of the camera, or the divisions below would mirror it or
        // divide by zero.
        ASSERT_GT(clip.w, 0.0f);
        // Dividing by w gives -1 to 1 across the screen: -1 lands on pixel 0, 0 on 400 and 1 on
        // 800.
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 800, screen.x, 0.05f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 600, screen.y, 0.05f);
        EXPECT_NEAR(clip.w, screen.z, 1e-3f) << "w is the depth along the view";
    }
    // OpenGL's depth range: the near plane at 0.5 maps to -1 and the far plane at 400 to 1.
    for (auto [depth, ndc] : {std::pair{0.5f, -1.0f}, {400.0f, 1.0f}}) {
        // Straight along the view direction, distance from the camera equals depth, so the point
        // lies exactly on the plane.
        Vec3 p = o->GetTransform().Position() + o->GetTransform().Forward() * depth;
        Vec4 clip = vp.Transform(Vec4{p, 1});
        EXPECT_NEAR(clip.z / clip.w, ndc, 1e-3f) << depth;
    }
}

}  // namespace
