/*
 * Builds driver figures from the game's content, standing on a pedestal and seated in every
 * vehicle, and measures them by the joined bounds of their renderers. The standing test checks
 * height, face and distinct looks; the seated test checks that each driver fits the room the
 * content gives the rider. Figures are built at the world's origin or at the seat's position with
 * no parent, so world bounds compare directly with the content's numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/DriverFigure.h"
#include "scenes/SceneAssets.h"
#include "scenes/GameAssetsFixture.h"
#include "scenes/VehicleModels.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

constexpr float kEps = 1e-3f;

// Starts inside out, so the first box added sets both ends: one reaching from y 0 to 0.5 gives
// min.y 0 and max.y 0.5. With nothing added it stays inside out, and the size checks fail.
struct Extent {
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    void Add(const Bounds& b) {
        min = {std::min(min.x, b.Min().x), std::min(min.y, b.Min().y), std::min(min.z, b.Min().z)};
        max = {std::max(max.x, b.Max().x), std::max(max.y, b.Max().y), std::max(max.z, b.Max().z)};
    }
};

Extent ExtentOf(Transform& figure) {
    Extent e;
    for (engine::MeshRenderer* r : figure.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>())
        e.Add(r->WorldBounds());
    return e;
}

struct DriverFigures : test::GameAssets {
    engine::World world;

    void SetUp() override {
        GameAssets::SetUp();
        // With fewer than two drivers there would be no looks to compare.
        ASSERT_GE(content.characters.size(), 2u);
    }
};

TEST_F(DriverFigures, EachStandsOnItsFeetWithinItsHeightFacingForwardAndNoTwoLookAlike) {
    std::set<std::vector<std::string>> looks;
    for (size_t i = 0; i < content.characters.size(); ++i) {
        const CharacterContent& c = content.characters[i];
        SCOPED_TRACE(c.name);
        GameObject* pedestal = GameObject::Create("Pedestal");
        const std::vector<engine::MeshRenderer*> renderers = BuildStandingDriver(pedestal->GetTransform(), c, i, 2.0f, *assets);
        ASSERT_EQ(pedestal->GetTransform().ChildCount(), 1u) << "one figure, shown and hidden as a whole";
        Transform& figure = *pedestal->GetTransform().GetChild(0);
        EXPECT_EQ(renderers.size(), figure.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>().size())
            << "every part is handed back, so that a locked driver is drawn dull all over";
        const Extent e = ExtentOf(figure);
        EXPECT_NEAR(e.min.y, 0.0f, kEps) << "feet on the pedestal";
        // The figure is built at scale 2, so the height limit doubles too. The check after it sets
        // a floor at 85% of that limit, so a figure cannot pass by being tiny.
        EXPECT_LE(e.max.y, 2.0f * driver::kStandingHeight + kEps);
        EXPECT_GT(e.max.y, 2.0f * driver::kStandingHeight * 0.85f);

        // The face is on the head's front: the eyes and the mouth lie ahead of its middle.
        Transform* head = figure.Find("Head");
        ASSERT_NE(head, nullptr);
        const float middle = head->Position().z;
        for (const char* feature : {"Eye L", "Eye R", "Mouth"}) {
            Transform* part = figure.Find(feature);
            ASSERT_NE(part, nullptr) << feature;
            EXPECT_GT(part->Position().z, middle + 0.3f) << feature;
        }
        EXPECT_LT(figure.Find("Eye L")->Position().x, figure.Find("Eye R")->Position().x);

        // What tells a driver apart beyond its colours: the names of the parts of its look.
        std::vector<std::string> parts;
        for (size_t p = 0; p < figure.ChildCount(); ++p) parts.push_back(figure.GetChild(p)->GetGameObject().Name());
        // Sorted, so that two figures with the same parts count as alike whatever order they were
        // built in.
        std::sort(parts.begin(), parts.end());
        // Only the first kLooks drivers must differ; those after them may repeat a look. The
        // insert reports false when the same list of names is already in the set.
        if (i < driver::kLooks) {
            EXPECT_TRUE(looks.insert(parts).second) << "the same look as another driver";
        }
    }
}

TEST_F(DriverFigures, SeatedInEveryVehicleNoDriverReachesOutOfTheRidersRoomOrThroughARoof) {
    for (const VehicleContent& v : content.vehicles) {
        // The rider part is the room itself: its size is the box the driver must fit.
        const auto rider = std::find_if(v.parts.begin(), v.parts.end(), [](const ModelPart& p) { return p.name == kRiderPart; });
        ASSERT_NE(rider, v.parts.end()) << ToString(v.kind);
        const Vec3 box = rider->size;
        // A part's position is its middle, so the seat lies half the height lower: a middle at 1.0
        // and a height of 0.8 put it at 0.6, and the room ends at 1.4.
        const Vec3 seat{rider->position.x, rider->position.y - box.y / 2, rider->position.z};
        for (size_t i = 0; i < content.characters.size(); ++i) {
            SCOPED_TRACE(std::string(ToString(v.kind)) + ", " + content.characters[i].name);
            GameObject* node = GameObject::Create("Driver");
            node->GetTransform().SetLocalPosition(seat);
            BuildSeatedDriver(node->GetTransform(), content.characters[i], i, box, *assets);
            const Extent e = ExtentOf(node->GetTransform());
            EXPECT_LE(e.max.y, seat.y + box.y + kEps) << "over the rider's room";
            EXPECT_GE(e.min.x, seat.x - box.x / 2 - kEps);
            EXPECT_LE(e.max.x, seat.x + box.x / 2 + kEps);
            // Filling one direction is enough, since a figure that keeps its proportions stops at
            // whichever limit it meets first. In a room 0.6 wide and 1.0 high, a driver 0.4 wide
            // and 0.9 high scores 0.9 and passes.
            EXPECT_GT(std::max((e.max.y - seat.y) / box.y, (e.max.x - e.min.x) / box.x), 0.85f)
                << "a driver as large as the room allows";
            for (const ModelPart& p : v.parts) {
                if (p.name != "Roof") continue;
                // Compares with the roof's underside: a roof centred at 1.5 and 0.1 thick leaves
                // room up to 1.45.
                EXPECT_LT(e.max.y, p.position.y - p.size.y / 2) << "the head passes through the roof";
            }
        }
    }
}

}  // namespace
