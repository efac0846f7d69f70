/*
 * Checks how the bonus road is built from the number of player platforms, and how its segments
 * react when racers drive into them. Build lays the track, adds the road and raises the event
 * between two steps; the tests then read the segments through the road's list. The fixture's
 * material and the colour table are the reference for what a segment draws. The last test covers
 * the meter's text line without this scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/LevelEndScene.h"
#include "platform/log/Log.h"

using namespace engine;
using namespace test::levelend;

namespace {

const Color kColours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

/// The bonus road at z = 100 behind a track of `n` player platforms, its segments drawn with one
/// material shared by the template, and the perfect manager's colours.
struct RoadTest : LevelEndScene {
    PerfectPlatform* road = nullptr;
    MaterialPtr shared = Material::Create("Road", {0.5f, 0.5f, 0.5f, 1});

    // The creator's list is filled before the road is added and the event raised, because the
    // road's segment count follows from that list. Platform i covers z 10i to 10i + 10, so six of
    // them end at 60, short of the road at 100.
    void Build(int n, std::vector<Color> colours) {
        for (int i = 0; i < n; ++i)
            creator->playerPlatforms.emplace_back(
                AddPlatform("p" + std::to_string(i), PlatfromType::Road, VehicleType::Motorcycle, {}, 10.0f * i,
                            10.0f * i + 10.0f));
        BuildPerfectPanel(std::move(colours));
        road = AddBonusRoad(100.0f, shared);
        Step();
        EventManager::SetVariable.Raise(gm);
        Step();
    }
    // Valid only after Build, with i below the size of `platfroms`; neither is checked here.
    PerfectPlatfromObject* Segment(size_t i) const {
        return road->platfroms[i]->GetGameObject().GetComponent<PerfectPlatfromObject>();
    }
};

TEST_F(RoadTest, SixPlatformsMakeFiveSegmentsAndTheEndTenApartFromFifteenLabelledX2ToX7) {
    Build(6, {kColours[0], kColours[1], kColours[2], kColours[3]});  // four colours for six segments
    ASSERT_EQ(road->playerPlatformCount, 6);
    ASSERT_EQ(road->platfroms.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Transform& node = *road->platfroms[i];
        EXPECT_EQ(node.Parent(), &road->GetTransform());
        EXPECT_EQ(node.GetGameObject().Name(), i < 5 ? "Segment" : "EndSegment");
        // The position is local to the road, so the first centre lies at 100 + 15 = 115 in the
        // world and the last at 100 + 65 = 165.
        EXPECT_EQ(node.LocalPosition(), (Vec3{0.0f, 0.0f, 15.0f + 10.0f * i}));
        const PerfectPlatfromObject& segment = *Segment(i);
        EXPECT_EQ(segment.text->GetText(), "PERFECT X" + std::to_string(i + 2));
        EXPECT_EQ(segment.meshRenderer->GetColor(), kColours[i % 4]) << "a short list starts over";
        // Each segment draws with its own copy; the template's material is untouched.
        ASSERT_TRUE(segment.culon);
        EXPECT_EQ(segment.meshRenderer->SharedMaterial(), segment.culon);
        EXPECT_NE(segment.culon, shared);
        if (i > 0) {
            EXPECT_NE(segment.culon, Segment(i - 1)->culon);
        }
    }
    EXPECT_EQ(shared->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(RoadTest, AOnePlatformTrackHasOnlyTheEndSegment) {
    Build(1, {kColours[0]});
    ASSERT_EQ(road->platfroms.size(), 1u);
    EXPECT_EQ(road->platfroms[0]->GetGameObject().Name(), "EndSegment");
    EXPECT_EQ(Segment(0)->text->GetText(), "PERFECT X2");
}

TEST_F(RoadTest, WithoutAPlatformCreatorNoRoadIsBuiltAndTheSceneIsNamed) {
    Destroy(&creator->GetGameObject());
    std::vector<std::string> errors;
    Log::SetListener([&](Log::Level level, std::string_view m) {
        if (level == Log::Level::Error) errors.emplace_back(m);
    });
    // Zero platforms are asked for because adding one would go through the creator destroyed
    // above.
    Build(0, {});
    // The listener holds a reference to the local `errors`, so it is removed before that vector
    // goes out of scope.
    Log::SetListener(nullptr);
    EXPECT_TRUE(road->platfroms.empty());
    EXPECT_EQ(road->GetTransform().ChildCount(), 0u);
    bool named = false;
    for (const std::string& e : errors) named = named || e.find("PlatformCreator") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(RoadTest, ASegmentSpendsOnePerfectTheFirstTimeThePlayersRacerEntersIt) {
    Build(3, {kColours[0], kColours[1], kColours[2]});
    GameObject* player = world->CreateObject("player");
    GameObject* opponent = world->CreateObject("opponent");
    // Both bodies get the same layer, collider and rigidbody and start at z 90, before the road;
    // just the controller added below tells player from opponent.
    for (GameObject* body : {player, opponent}) {
        body->SetLayer(kRacerLayer);
        body->GetTransform().SetPosition({0.0f, 0.0f, 90.0f});
        body->AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, 2.0f});
        body->AddComponent<Rigidbody>()->SetKinematic(true);
    }
    player->AddComponent<VehicleController>();
    opponent->AddComponent<AIVehicleController>();
    EventRecord events;
    const auto moveTo = [&](GameObject* body, float z) {
        body->GetTransform().SetPosition({0.0f, 0.0f, z});
        Step();
    };
    PerfectPlatfromObject& first = *Segment(0);  // z 110 … 120

    moveTo(opponent, 115.0f);
    EXPECT_EQ(events.Count("Reduce"), 0u);
    EXPECT_FALSE(first.fx->ActiveSelf());

    moveTo(player, 115.0f);
    EXPECT_EQ(events.Count("Reduce"), 1u);
    EXPECT_TRUE(first.fx->ActiveSelf());
    EXPECT_TRUE(first._active);
    moveTo(player, 90.0f);
    moveTo(player, 115.0f);
    EXPECT_EQ(events.Count("Reduce"), 1u) << "a segment spends at most one perfect";
    // At 125 the player is inside the second segment, 120 to 130, so the count rises to 2 while
    // the third segment's effect stays off.
    moveTo(player, 125.0f);
    EXPECT_EQ(events.Count("Reduce"), 2u);
    EXPECT_FALSE(Segment(2)->fx->ActiveSelf());
}

TEST(MeterLine, WritesAnXBeforeTheMultiplier) {
    World world;
    GameObject* o = GameObject::Create("line");
    auto* line = o->AddComponent<MeterLine>();
    // The panel is the line's own object, so switching the line off shows on `o`.
    line->panel = o;
    line->text = o->AddComponent<Text>();
    for (auto [value, text] : {std::pair{2, "x2"}, {12, "x12"}}) {
        line->TextWrite(value);
        EXPECT_EQ(line->text->GetText(), text);
    }
    line->SetActive(false);
    EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace
