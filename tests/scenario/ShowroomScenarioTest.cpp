/*
 * Checks that the shop showcase builds its vehicle skins and drivers when they are first opened,
 * and that what it builds matches what the content's own builders make. Both sides are flattened
 * into text lines by Describe and compared as lists, so a difference in name, placement, mesh,
 * colour or child order fails with readable output. The fixture starts a level with nobody
 * driving, and the tests then work on the showcase through its static instance.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenario/LevelRun.h"
#include "scenes/DriverFigure.h"
#include "scenes/SceneAssets.h"
#include "scenes/VehicleModels.h"
#include "shop/ShopSystemMesh.h"
#include "vehicles/VehicleObject.h"

namespace {

using engine::Transform;

/// Every node below `root`, one line each: its path, local placement and what it draws.
void Describe(const Transform& node, const std::string& path, std::vector<std::string>& out) {
    // Only the numbers go through this fixed buffer; the path is joined on as a string, so deep
    // nesting cannot cut an entry short.
    char line[256];
    const engine::Vec3 p = node.LocalPosition(), s = node.LocalScale();
    const engine::Quat q = node.LocalRotation();
    std::snprintf(line, sizeof line, " at %.4f %.4f %.4f turned %.4f %.4f %.4f %.4f sized %.4f %.4f %.4f", p.x, p.y,
                  p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z);
    // Uses the node's own active flag, not its state in the hierarchy, so a figure under a hidden
    // parent describes the same as one under a shown parent.
    std::string entry = path + line + (node.GetGameObject().ActiveSelf() ? "" : " hidden");
    if (const auto* r = node.GetGameObject().GetComponent<engine::MeshRenderer>()) {
        const engine::Color c = r->GetColor();
        std::snprintf(line, sizeof line, " mesh %d colour %.3f %.3f %.3f", static_cast<int>(r->Mesh()), c.r, c.g, c.b);
        entry += line;
    }
    // A parent is written before its children, and children in index order, so equal lists mean
    // equal trees.
    out.push_back(entry);
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Transform& child = *node.GetChild(i);
        Describe(child, path + "/" + child.Name(), out);
    }
}

// Leaves out the root itself, so two models compare equal even when their roots stand in different
// places.
std::vector<std::string> Describe(const Transform& root) {
    std::vector<std::string> out;
    for (size_t i = 0; i < root.ChildCount(); ++i) Describe(*root.GetChild(i), root.GetChild(i)->Name(), out);
    return out;
}

struct Showroom : test::LevelRun {
    void SetUp() override {
        LevelRun::SetUp();
        Start(1, 1, std::make_unique<test::HandsOff>());
        Frames(2);
    }
};

TEST_F(Showroom, ASkinIsMadeOnlyWhenShownAndThenLooksAsItsTemplateMakesIt) {
    ShopSystemMesh* showcase = ShopSystemMesh::instance;
    ASSERT_NE(showcase, nullptr);
    const std::vector<VehicleContent>& vehicles = run->GetContent().vehicles;
    ASSERT_EQ(showcase->vehicleMeshDatas.size(), vehicles.size());
    // Before the shop opens, each skin is an empty node: no children and no vehicle component.
    for (const auto& vehicle : showcase->vehicleMeshDatas)
        for (const auto& skin : vehicle.skins) {
            EXPECT_EQ(skin->GetTransform().ChildCount(), 0u) << skin->Name() << ": nobody has opened a shop";
            EXPECT_EQ(skin->GetComponent<VehicleObject>(), nullptr);
        }

    // A second set of assets built from the same content, so the expected models do not come from
    // the showcase.
    const SceneAssets reference{run->GetContent()};
    showcase->SetActivePlatfrom(true);
    for (size_t i = 0; i < vehicles.size(); ++i) {
        showcase->OpenVehicle(static_cast<int>(i));
        for (size_t k = 0; k < vehicles[i].skins.size(); ++k) {
            SCOPED_TRACE(vehicles[i].skins[k].name);
            showcase->OpenSkin(static_cast<int>(i), static_cast<int>(k));
            // Makes the expected model straight from the template; it lives beside the showcase's
            // one until it is destroyed at the end of the pass.
            engine::GameObject* made = MakeSkinPrefab(vehicles[i], reference, static_cast<int>(k)).Instantiate();
            Frames(1);  // both started
            const engine::GameObject& skin = *showcase->vehicleMeshDatas[i].skins[k];
            const auto* model = skin.GetComponent<VehicleObject>();
            ASSERT_NE(model, nullptr);
            EXPECT_TRUE(model->IsActiveAndEnabled());
            EXPECT_EQ(skin.Name(), made->Name());
            const std::vector<std::string> shown = Describe(skin.GetTransform());
            // Guards the comparison below, which two empty descriptions would also pass.
            EXPECT_GT(shown.size(), 3u);
            EXPECT_EQ(shown, Describe(made->GetTransform()));
            engine::Destroy(made);
        }
    }
    // Shown again: the same model, not a second one.
    const engine::GameObject& first = *showcase->vehicleMeshDatas[0].skins[0];
    // Opening the skin again must leave this count as it is; a rebuild that added a second model
    // would raise it.
    const size_t children = first.GetTransform().ChildCount();
    showcase->OpenVehicle(0);
    showcase->OpenSkin(0, 0);
    Frames(1);
    EXPECT_EQ(first.GetTransform().ChildCount(), children);
}

TEST_F(Showroom, ADriverIsMadeOnlyWhenShownAndDrawsAsTheShopLastAsked) {
    ShopSystemMesh* showcase = ShopSystemMesh::instance;
    ASSERT_NE(showcase, nullptr);
    const std::vector<CharacterContent>& drivers = run->GetContent().characters;
    ASSERT_EQ(showcase->characterMeshDatas.size(), drivers.size());
    // The test needs three drivers: 0 is shown before the dull material is set, 2 is first shown
    // while it is set, and 1 is never opened.
    ASSERT_GE(drivers.size(), 3u);
    for (const auto& character : showcase->characterMeshDatas) {
        EXPECT_TRUE(character.obj->HasPendingBuild()) << character.obj->Name() << ": nobody has opened a shop";
        EXPECT_EQ(character.obj->GetTransform().ChildCount(), 0u);
        EXPECT_TRUE(character.skinnedMeshRenderer.empty());
    }
    const SceneAssets reference{run->GetContent()};
    // The figure below the driver's own node, as BuildStandingDriver makes it for that driver.
    auto figureOf = [&](size_t id) { return Describe(*showcase->characterMeshDatas[id].obj->GetTransform().GetChild(0)); };
    // Builds the driver under a temporary node and describes it before destroying the node; the
    // returned strings hold no pointer into it.
    auto referenceOf = [&](size_t id) {
        engine::GameObject* node = engine::GameObject::Create("reference");
        BuildStandingDriver(node->GetTransform(), drivers[id], id, 1.0f, reference);
        std::vector<std::string> described = Describe(*node->GetTransform().GetChild(0));
        engine::Destroy(node);
        return described;
    };
    // True when the driver's renderer list is as long as the set found in its tree and has no null
    // entry. With a null material only that is checked; otherwise each renderer must also share
    // exactly that material.
    auto drawsWith = [&](size_t id, const engine::MaterialPtr& material) {
        const auto& character = showcase->characterMeshDatas[id];
        const auto renderers = character.obj->GetComponentsInChildren<engine::MeshRenderer>(true);
        if (renderers.empty() || renderers.size() != character.skinnedMeshRenderer.size()) return false;
        for (const auto& r : character.skinnedMeshRenderer)
            if (!r || (material && r->SharedMaterial() != material)) return false;
        return true;
    };

    showcase->SetActivePlatfrom(true);
    showcase->OpenCharacter(0);
    ASSERT_EQ(showcase->characterMeshDatas[0].obj->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(figureOf(0), referenceOf(0));
    EXPECT_TRUE(drawsWith(0, nullptr));

    // A locked driver shows dull; one first shown while the shop asks for dull is made dull.
    const engine::MaterialPtr dull = engine::Material::Create("dull", engine::Color::Bytes(175, 175, 185));
    showcase->SetCharacterMaterial(dull);
    EXPECT_TRUE(drawsWith(0, dull));
    showcase->OpenCharacter(2);
    EXPECT_TRUE(drawsWith(2, dull));
    EXPECT_TRUE(showcase->characterMeshDatas[1].obj->HasPendingBuild()) << "never shown: never made";

    // Back to their own colours, the one made dull as well.
    showcase->SetCharacterMaterial(nullptr);
    // Colours are part of the description, so a match shows that the dull material is gone, also
    // from driver 2, which had never been shown in its own colours.
    EXPECT_EQ(figureOf(2), referenceOf(2));
    EXPECT_EQ(figureOf(0), referenceOf(0));
}

}  // namespace
