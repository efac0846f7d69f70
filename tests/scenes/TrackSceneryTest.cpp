/*
 * Builds whole levels' tracks from the game's content and walks the resulting objects to check
 * what surrounds the racers. The scenery must have no colliders, take no numbers from the game's
 * random generator and come out the same on each build. The start needs a visible floor, and the
 * dressing must keep out of the racers' way. Each build needs a live world, which has to outlast
 * the pointers in the BuiltTrack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/Landscape.h"
#include "scenes/SceneAssets.h"
#include "scenes/GameAssetsFixture.h"
#include "scenes/TrackBuilder.h"
#include "track/Platform.h"

namespace {

using engine::GameObject;
using engine::Transform;

/// Counts what is drawn from the game's generator while it is in place.
struct CountingSource final : engine::RandomSource {
    // Still hands out real numbers from a fixed seed, so a build that did draw would run on
    // normally and be caught by the count.
    engine::Xoshiro256 inner{7};
    int draws = 0;
    uint64_t Next() override {
        ++draws;
        return inner.Next();
    }
};

// Visits a node before its children and the children in order, so equal trees give equal
// sequences.
void Walk(Transform& node, const std::function<void(GameObject&)>& visit) {
    visit(node.GetGameObject());
    for (size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.GetChild(i), visit);
}

struct TrackScenery : test::GameAssets {

    /// The level's track in a fresh world, with the game's generator counted meanwhile.
    BuiltTrack Build(engine::World&, int level, int* draws = nullptr) {
        CountingSource counting;
        // Declared after counting, so it is destroyed first and the generator is put back before
        // the counter goes.
        engine::Random::ScopedSource scope(counting);
        BuiltTrack built = BuildTrack(*content.Level(level), *assets);
        if (draws) *draws = counting.draws;
        return built;
    }
};

TEST_F(TrackScenery, TheWorldAroundTheTrackHasNoCollidersAndTakesNothingFromTheGamesGenerator) {
    for (int level : {1, 3, 7, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::World world;
        // Starts at -1, so that the check for 0 fails if Build never writes the count.
        int draws = -1;
        BuiltTrack built = Build(world, level, &draws);
        EXPECT_EQ(draws, 0) << "the race's own draws would move";
        ASSERT_NE(built.environment, nullptr);
        int colliders = 0, drawn = 0, belowTheRoad = 0;
        Walk(*built.environment, [&](GameObject& o) {
            if (o.GetComponent<engine::Collider>()) ++colliders;
            if (auto* r = o.GetComponent<engine::MeshRenderer>()) {
                ++drawn;
                // Judged by the top of the bounds, so a piece counts only if the whole of it lies
                // that low.
                if (r->WorldBounds().Max().y < landscape::kHighestTop + 1e-3f) ++belowTheRoad;
            }
        });
        EXPECT_EQ(colliders, 0);
        EXPECT_GT(drawn, 300) << "a world, not a few props";
        EXPECT_GT(belowTheRoad, 100) << "country far below the track";
    }
}

TEST_F(TrackScenery, EveryLevelsRacersStartOnAFloorThatIsDrawn) {
    // The start drives as ground on every level, whichever kind starts (a glider's terrain has none).
    for (int level = 1; level <= static_cast<int>(content.levels.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::World world;
        BuiltTrack built = Build(world, level);
        Transform* floor = built.start->GetTransform().Find("Floor");
        ASSERT_NE(floor, nullptr);
        const engine::Bounds b = floor->GetGameObject().GetComponent<engine::MeshRenderer>()->WorldBounds();
        EXPECT_NEAR(b.Max().y, 0.0f, 1e-3f);
        // Together with the next check, this puts the start line within the floor's length.
        EXPECT_LE(b.Min().z, track::kStartZ);
        EXPECT_GE(b.Max().z, track::kStartZ);
    }
}

// Lists three floats for every object in walking order and compares them exactly, so an added,
// missing or reordered piece shows up as well as a moved one. Each call has its own world, so
// nothing carries over from the first build.
TEST_F(TrackScenery, ALevelLooksTheSameOnEveryBuild) {
    auto places = [&] {
        engine::World world;
        BuiltTrack built = Build(world, 7);
        std::vector<float> out;
        Walk(*built.environment, [&](GameObject& o) {
            const engine::Vec3 p = o.GetTransform().Position();
            out.insert(out.end(), {p.x, p.y, p.z});
        });
        return out;
    };
    const std::vector<float> first = places();
    EXPECT_EQ(first, places());
}

TEST_F(TrackScenery, EveryLaneWearsItsTerrainsDressingAndNoneOfItStandsInTheRacersPath) {
    engine::World world;
    BuiltTrack built = Build(world, 20);
    // Both racers' lanes go through the same checks.
    std::vector<Platform*> lanes = built.player;
    lanes.insert(lanes.end(), built.enemy.begin(), built.enemy.end());
    for (Platform* lane : lanes) {
        const std::string& name = lane->GetGameObject().Name();
        // The racer's path is measured from here: a lane at 2.5 keeps 1.9 to 3.1 free, so a piece
        // from 3.0 to 3.4 reaches in and has to be nearly flat.
        const float middle = lane->GetTransform().Position().x;
        int pieces = 0;
        Walk(lane->GetTransform(), [&](GameObject& o) {
            if (o.Name() != "Dressing") return;
            ++pieces;
            const engine::Bounds b = o.GetComponent<engine::MeshRenderer>()->WorldBounds();
            // A racer's body is 1.2 wide along the lane's middle.
            if (b.Min().x < middle + 0.6f && b.Max().x > middle - 0.6f) {
                EXPECT_LT(b.Max().y, 0.07f) << name << ": a piece at x " << b.center.x << " stands in the way";
            }
        });
        // Also makes sure the walk found some dressing, since a lane with none would pass the
        // height check untested.
        EXPECT_GT(pieces, 2) << name;
    }
}

}  // namespace
