/*
 * Checks which renderers a colour change reaches, when a renderer is visible, and how large its
 * world bounds are. Renderers start out sharing a material, and GetMaterial swaps in a private
 * copy on first use, whereas SharedMaterial and GetColor read without copying. The tests therefore
 * change a colour through one route and read it back through the other renderers and the shared
 * material.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"

using namespace engine;

namespace {

// The material is taken by value and moved on, so callers keep their own pointer to it. A null
// pointer is allowed.
MeshRenderer* MakeRenderer(const char* name, MaterialPtr material) {
    return GameObject::Create(name)->AddComponent<MeshRenderer>(PrimitiveMesh::Box, std::move(material));
}

TEST(Material, ARenderersOwnCopyChangesThatObjectOnly) {
    World world;
    MaterialPtr road = Material::Create("Road", Color::Black());
    MeshRenderer* a = MakeRenderer("a", road);
    MeshRenderer* b = MakeRenderer("b", road);
    MeshRenderer* c = MakeRenderer("c", road);

    // Calling GetMaterial is what makes the copy, even before a colour is set; afterwards
    // SharedMaterial on this renderer returns the copy, too.
    a->GetMaterial().SetColor(Color::Red());

    EXPECT_EQ(a->GetColor(), Color::Red());
    EXPECT_EQ(b->GetColor(), Color::Black());
    EXPECT_EQ(c->GetColor(), Color::Black());
    EXPECT_EQ(road->GetColor(), Color::Black());
    EXPECT_NE(a->SharedMaterial(), road);
    EXPECT_EQ(a->SharedMaterial()->Name(), "Road (Instance)");
    // The copy is made once: a second use changes the same copy.
    Material* own = &a->GetMaterial();
    a->GetMaterial().SetColor(Color::Green());
    EXPECT_EQ(&a->GetMaterial(), own);
    EXPECT_EQ(a->GetColor(), Color::Green());

    // Changing the shared material reaches every renderer that still shares it.
    road->SetColor(Color::Blue());
    EXPECT_EQ(b->GetColor(), Color::Blue());
    EXPECT_EQ(c->GetColor(), Color::Blue());
    EXPECT_EQ(a->GetColor(), Color::Green());
}

TEST(Material, ACloneMadeTheSharedMaterialColoursOneObject) {
    // The bonus-road segments' pattern: clone the shared material once, install the clone, then
    // colour it.
    World world;
    MaterialPtr surface = Material::Create("Surface");
    MeshRenderer* first = MakeRenderer("first", surface);
    MeshRenderer* second = MakeRenderer("second", surface);
    // Reading through SharedMaterial matters here: GetMaterial would give the renderer a copy of
    // its own before the clone is made.
    MaterialPtr mine = first->SharedMaterial()->Clone();
    first->SetSharedMaterial(mine);
    mine->SetColor(Color::Bytes(255, 128, 0));
    EXPECT_EQ(first->GetColor(), Color::Bytes(255, 128, 0));
    EXPECT_EQ(second->GetColor(), Color::White());
    // An installed clone counts as shared although one renderer uses it, so a later GetMaterial
    // would copy it once more.
    EXPECT_FALSE(first->HasOwnMaterial());

    // Giving a renderer another shared material drops its own copy; the next use copies anew.
    first->GetMaterial();
    EXPECT_TRUE(first->HasOwnMaterial());
    first->SetSharedMaterial(surface);
    EXPECT_FALSE(first->HasOwnMaterial());
    first->GetMaterial().SetColor(Color::Red());
    // The red went into a fresh copy of surface, which itself keeps the default white.
    EXPECT_EQ(surface->GetColor(), Color::White());
}

TEST(Material, ARendererWithoutMaterialGetsAWhiteOne) {
    World world;
    MeshRenderer* r = MakeRenderer("bare", nullptr);
    EXPECT_EQ(r->GetColor(), Color::White());
    r->GetMaterial().SetColor(Color::Red());
    EXPECT_EQ(r->GetColor(), Color::Red());
}

TEST(MeshRenderer, VisibleWhileEnabledAndActive) {
    World world;
    GameObject* parent = GameObject::Create("parent");
    MeshRenderer* r = GameObject::Create("child", &parent->GetTransform())->AddComponent<MeshRenderer>();
    EXPECT_TRUE(r->IsVisible());
    // The child is still switched on itself; an inactive parent is enough to hide it.
    parent->SetActive(false);
    EXPECT_FALSE(r->IsVisible());
    // The parent is switched on again first, so that the disabled renderer alone accounts for the
    // next result.
    parent->SetActive(true);
    r->SetEnabled(false);
    EXPECT_FALSE(r->IsVisible());
}

TEST(MeshRenderer, WorldBoundsFollowTheNodeAndThePrimitive) {
    World world;
    struct Case {
        PrimitiveMesh mesh;
        Vec3 scale;
        Vec3 size;
    };
    // The expected size is the mesh's own size times the scale. A box is 1 on each side, a
    // cylinder and a capsule are 1 by 2 by 1, and a plane is 10 by 0 by 10. Scaled by 0.5, the
    // plane measures 5 by 0 by 5.
    const Case cases[] = {
        {PrimitiveMesh::Box, {2, 1, 3}, {2, 1, 3}},
        {PrimitiveMesh::Cylinder, {1, 1, 1}, {1, 2, 1}},
        {PrimitiveMesh::Capsule, {2, 2, 2}, {2, 4, 2}},
        {PrimitiveMesh::Plane, {0.5f, 1, 0.5f}, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create(std::string(PrimitiveMeshName(c.mesh)));
        o->GetTransform().SetPosition({1, 2, 3});
        o->GetTransform().SetLocalScale(c.scale);
        Bounds b = o->AddComponent<MeshRenderer>(c.mesh)->WorldBounds();
        EXPECT_TRUE(Approximately(b.center, {1, 2, 3}, 1e-5f)) << PrimitiveMeshName(c.mesh);
        EXPECT_TRUE(Approximately(b.size, c.size, 1e-5f)) << PrimitiveMeshName(c.mesh);
    }
    // Names must survive the trip to text and back, so a new primitive needs both directions and a
    // place in this list.
    for (PrimitiveMesh m : {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                            PrimitiveMesh::Plane, PrimitiveMesh::Wedge})
        EXPECT_EQ(ParsePrimitiveMesh(PrimitiveMeshName(m)), m);
    // An unknown name gives an empty optional, not a default mesh.
    EXPECT_EQ(ParsePrimitiveMesh("cube"), std::nullopt);
}

}  // namespace
