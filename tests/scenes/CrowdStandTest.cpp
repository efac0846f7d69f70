#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/Landscape.h"
#include "scenes/SceneAssets.h"
#include "scenes/GameAssetsFixture.h"
#include "scenes/SpectatorBuilder.h"
#include "scenes/TrackBuilder.h"
#include "scenes/ViewingDeck.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Transform;

constexpr float kEps = 0.01f;

void Walk(Transform& node, const std::function<void(GameObject&)>& visit) {
    visit(node.GetGameObject());
    for (size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.GetChild(i), visit);
}

Bounds BoundsOf(GameObject& o) { return o.GetComponent<engine::MeshRenderer>()->WorldBounds(); }

bool Covers(const Bounds& b, float x, float z) {
    return x >= b.Min().x - kEps && x <= b.Max().x + kEps && z >= b.Min().z - kEps && z <= b.Max().z + kEps;
}

struct CrowdStands : test::GameAssets {


    /// A level's track and crowd, as the level's scene builds them.
    struct Built {
        std::vector<Bounds> stands, decks, posts;
        /// The verges' slabs, and those of them one can stand on (not water's surface).
        std::vector<Bounds> verges, firmVerges;
    };
    Built Build(engine::World& world, int level) {
        BuiltTrack track = BuildTrack(*content.Level(level), *assets);
        BuildSpectators(track, *assets);
        // The stands and their decks are made when the crowd is first drawn.
        if (GameObject* crowd = world.FindObject("Spectators"))
            Walk(crowd->GetTransform(), [](GameObject& o) {
                EXPECT_NE(o.Name(), "Stand");
                EXPECT_NE(o.Name(), "Deck");
            });
        engine::RenderState::Of(world).WillDraw();
        Built out;
        Walk(*track.environment, [&](GameObject& o) {
            if (o.Name() != "Verge" && o.Name() != "Median") return;
            // Each stretch's slabs hang under "Stretch <terrain id>".
            const std::string& stretch = o.GetTransform().Parent()->GetGameObject().Name();
            const TerrainContent* t = content.Terrain(stretch.substr(stretch.find(' ') + 1));
            EXPECT_NE(t, nullptr) << stretch;
            out.verges.push_back(BoundsOf(o));
            // Water's verge is its surface, over a bed that lies lower.
            if (t && t->floorTop >= 0.0f) out.firmVerges.push_back(BoundsOf(o));
        });
        GameObject* crowd = world.FindObject("Spectators");
        EXPECT_NE(crowd, nullptr);
        if (!crowd) return out;
        Walk(crowd->GetTransform(), [&](GameObject& o) {
            if (o.Name() == "Stand") out.stands.push_back(BoundsOf(o));
            if (o.Name() == "Deck") out.decks.push_back(BoundsOf(o));
            if (o.Name() == "Post" || o.Name() == "Pier") out.posts.push_back(BoundsOf(o));
        });
        return out;
    }
};

TEST_F(CrowdStands, EveryStandOnEveryLevelRestsOnFirmVergeOrADeckAlongItsWholeFootprint) {
    int decked = 0;
    for (int level = 1; level <= static_cast<int>(content.levels.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::World world;
        const Built b = Build(world, level);
        ASSERT_GT(b.stands.size(), 10u);
        std::vector<Bounds> carriers = b.firmVerges;
        carriers.insert(carriers.end(), b.decks.begin(), b.decks.end());
        for (const Bounds& stand : b.stands) {
            const float bottom = stand.Min().y;
            // Both long edges, every half unit from end to end.
            std::optional<float> hanging;
            for (float x : {stand.Min().x, stand.Max().x})
                for (float z = stand.Min().z; !hanging; z = std::min(z + 0.5f, stand.Max().z)) {
                    bool carried = false;
                    for (const Bounds& c : carriers)
                        carried = carried || (Covers(c, x, z) && std::abs(c.Max().y - bottom) < kEps);
                    if (!carried) hanging = z;
                    if (z >= stand.Max().z) break;
                }
            EXPECT_FALSE(hanging) << "the stand at x " << stand.center.x << ", z " << stand.Min().z << ".."
                                  << stand.Max().z << " hangs at z " << *hanging;
        }
        decked += static_cast<int>(b.decks.size());
    }
    EXPECT_GT(decked, 0) << "the levels' gaps and water carry some of the crowd on decks";
}

TEST_F(CrowdStands, EveryDeckStandsOnPostsThatReachTheVergeTheWaterOrTheCountryBelow) {
    // Level 4 has a sky gap, level 7 water and level 13 starts over a gap.
    for (int level : {4, 7, 13}) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::World world;
        const Built b = Build(world, level);
        ASSERT_FALSE(b.decks.empty());
        for (const Bounds& deck : b.decks) {
            int under = 0;
            for (const Bounds& post : b.posts) {
                if (!Covers(deck, post.center.x, post.center.z)) continue;
                ++under;
                EXPECT_NEAR(post.Max().y, deck.Min().y, kEps) << "a post not under the deck's planks";
                bool overVerge = false, overFirm = false;
                for (const Bounds& v : b.verges) overVerge = overVerge || Covers(v, post.center.x, post.center.z);
                for (const Bounds& v : b.firmVerges) overFirm = overFirm || Covers(v, post.center.x, post.center.z);
                if (overFirm)
                    EXPECT_NEAR(post.Min().y, 0.0f, kEps) << "a post beside the road stands on the verge";
                else if (overVerge)
                    EXPECT_LT(post.Min().y, -0.1f) << "a post in the water reaches under its surface";
                else
                    EXPECT_NEAR(post.Min().y, landscape::kGroundY, kEps) << "a post over a gap reaches the ground";
            }
            EXPECT_GE(under, 2) << "the deck at z " << deck.Min().z << ".." << deck.Max().z;
        }
    }
}

TEST(CrowdStandGround, FirmGroundRunsTheWholeWayOrNotAtAll) {
    const std::vector<VergeStretch> track{{0, 20, Verge::Firm},    {20, 60, Verge::Water}, {60, 100, Verge::Firm},
                                          {100, 140, Verge::None}, {140, 180, Verge::Firm}};
    struct Case {
        float z0, z1;
        bool firm;
    };
    const Case cases[] = {
        {2, 18, true},     // within one road
        {10, 20, true},    // up to the water's edge
        {15, 25, false},   // into the water
        {55, 65, false},   // out of it
        {65, 95, true},    // the road between
        {90, 101, false},  // into the gap
        {150, 179, true},  // the last road
        {170, 185, false}, // past the track's end
        {-1, 5, false},    // before its start
    };
    for (const Case& c : cases) EXPECT_EQ(FirmAlong(track, c.z0, c.z1), c.firm) << c.z0 << ".." << c.z1;
    // Two firm stretches that meet carry a stand across their seam; a hole between them does not.
    EXPECT_TRUE(FirmAlong({{0, 10, Verge::Firm}, {10, 20, Verge::Firm}}, 5, 15));
    EXPECT_FALSE(FirmAlong({{0, 10, Verge::Firm}, {11, 20, Verge::Firm}}, 5, 15));
}

}  // namespace
