/*
 * Moves bodies by hand through one perfect counter and checks which decisions come out. Each test
 * places a body, runs at least one step so the world can react, then compares the filtered event
 * names with an exact list and reads the counter's own flags. The record must exist before the
 * move or switch whose events are expected. A switch counts as made inside only when the body was
 * moved in and stepped first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/LevelEndScene.h"
#include "platform/log/Log.h"

using namespace engine;
using namespace test::levelend;

namespace {

/// A platform (z 0 … 40, optimal SpeedBoat) with its perfect counter over z 0 … 12, and bodies
/// moved by hand: the player's racer, the opponent's, and a body on another layer that carries a
/// player controller.
struct CounterTest : LevelEndScene {
    Platform* platform = nullptr;
    PerfectCounter* counter = nullptr;

    // The base scene must be set up before a platform can be added to it. The counter is then
    // looked up among the platform's children, so it is owned by the scene and not by the fixture.
    void SetUp() override {
        LevelEndScene::SetUp();
        const auto rows = Rows({{VehicleType::Motorcycle, 10.0f}, {VehicleType::SpeedBoat, 20.0f}});
        platform = AddPlatform("water", PlatfromType::Road, VehicleType::SpeedBoat, rows, 0.0f, 40.0f, 0.0f, 20.0f, true);
        counter = platform->GetComponentInChildren<PerfectCounter>();
    }

    // The body starts at z -20, short of the platform, so the first MoveTo decides when it enters.
    // It is kinematic so that gravity and contacts leave it where a test puts it. The controller
    // type and the layer are the only things that vary between bodies.
    template <class Controller>
    GameObject* Body(const std::string& name, int layer) {
        GameObject* o = world->CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
        o->AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, 2.0f});
        o->AddComponent<Rigidbody>()->SetKinematic(true);
        o->AddComponent<Controller>();
        return o;
    }
    GameObject* Player() { return Body<VehicleController>("player", kRacerLayer); }
    // The body jumps to z without crossing the space between, and one step lets the overlap be
    // noticed.
    void MoveTo(GameObject* body, float z) {
        body->GetTransform().SetPosition({0.0f, 0.0f, z});
        Step();
    }
    void Switch(VehicleType kind) {
        EventManager::VehicleChange.Raise(kind);
        Step();
    }
    /// The counter's own events (the manager's enter/exit and its decision).
    static std::vector<std::string> Decisions(const EventRecord& events) {
        std::vector<std::string> out;
        for (const std::string& n : events.Names())
            if (n == "Enter" || n == "Exit" || n == "Add" || n == "Clear") out.push_back(n);
        return out;
    }
};

TEST_F(CounterTest, TakesTheOptimalKindOfThePlatformItSitsIn) {
    EXPECT_EQ(counter->perfectType, VehicleType::SpeedBoat);

    // Deeper under the platform, and under no platform at all.
    GameObject* volumes = world->CreateObject("volumes", &platform->GetTransform());
    GameObject* deep = world->CreateObject("deep", &volumes->GetTransform());
    EXPECT_EQ(deep->AddComponent<PerfectCounter>()->perfectType, VehicleType::SpeedBoat);
    std::vector<std::string> errors;
    Log::SetListener([&](Log::Level level, std::string_view m) {
        if (level == Log::Level::Error) errors.emplace_back(m);
    });
    EXPECT_EQ(world->CreateObject("loose")->AddComponent<PerfectCounter>()->perfectType, VehicleType::Null);
    // The listener holds a reference to the local list, so it is removed before the ASSERT below,
    // which could leave the test early.
    Log::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'loose'"), std::string::npos) << errors[0];
}

TEST_F(CounterTest, JudgesTheFirstSwitchInsideByTheKindSwitchedTo) {
    const auto rows = Rows({{VehicleType::Motorcycle, 10.0f}, {VehicleType::SpeedBoat, 20.0f}});
    // Starts beyond the fixture's platform, which ends at z 40. The first round uses z 100 to 140
    // with stops at 80, 105 and 130; the second round is 100 further on.
    float z0 = 100.0f;
    for (auto [kind, decision] : {std::pair{VehicleType::SpeedBoat, "Add"}, {VehicleType::Motorcycle, "Clear"}}) {
        SCOPED_TRACE(decision);
        Platform* water = AddPlatform("water", PlatfromType::Road, VehicleType::SpeedBoat, rows, z0, z0 + 40.0f, 0.0f,
                                      20.0f, true);
        PerfectCounter& judge = *water->GetComponentInChildren<PerfectCounter>();
        GameObject* player = Player();
        MoveTo(player, z0 - 20.0f);
        EventRecord events;
        MoveTo(player, z0 + 5.0f);
        Step();  // a step inside: the counter has seen the racer
        Switch(kind);
        Step();
        EXPECT_TRUE(judge._active);
        // Tractor is not the optimal kind, so if it were judged, a second decision would appear
        // between the first one and "Exit".
        Switch(VehicleType::Tractor);  // a second switch inside is not judged
        Step();
        MoveTo(player, z0 + 30.0f);
        EXPECT_EQ(Decisions(events), (std::vector<std::string>{"Enter", decision, "Exit"}));
        EXPECT_TRUE(judge.playerExit);
        Destroy(player);
        Step();
        z0 += 100.0f;
    }
}

TEST_F(CounterTest, PassingWithoutASwitchOnlyTellsTheEnterAndTheExit) {
    GameObject* player = Player();
    EventRecord events;
    MoveTo(player, 5.0f);
    Step(10);
    EXPECT_TRUE(counter->stay);
    EXPECT_FALSE(counter->playerExit);
    MoveTo(player, 30.0f);
    EXPECT_EQ(Decisions(events), (std::vector<std::string>{"Enter", "Exit"}));
    EXPECT_TRUE(counter->playerExit);
    EXPECT_FALSE(counter->_active);
}

TEST_F(CounterTest, ASwitchMadeBeforeEnteringIsNotJudgedEvenToTheRightKind) {
    GameObject* player = Player();
    EventRecord events;
    // The player is still at z -20 here. Arriving on the optimal kind earns nothing, because what
    // is judged is a switch made inside.
    Switch(VehicleType::SpeedBoat);
    MoveTo(player, 5.0f);
    Step(10);
    MoveTo(player, 30.0f);
    Switch(VehicleType::Motorcycle);  // and one after leaving
    Step(5);
    EXPECT_EQ(Decisions(events), (std::vector<std::string>{"Enter", "Exit"}));
    EXPECT_EQ(counter->playerVehicleType, VehicleType::Motorcycle) << "it still follows the player's kind";
}

// Each body misses one condition: the opponent has the racer layer but another controller, the
// scenery has the player's controller but another layer. The SpeedBoat switch would give "Add" if
// either were noticed.
TEST_F(CounterTest, TheOpponentAndBodiesOffTheRacerLayerGoUnnoticed) {
    GameObject* opponent = Body<AIVehicleController>("opponent", kRacerLayer);
    GameObject* scenery = Body<VehicleController>("scenery", kGroundLayer);
    EventRecord events;
    for (GameObject* body : {opponent, scenery}) {
        MoveTo(body, 5.0f);
        Step();
        Switch(VehicleType::SpeedBoat);
        Step();
        MoveTo(body, 30.0f);
    }
    EXPECT_TRUE(Decisions(events).empty());
    EXPECT_FALSE(counter->stay);
    EXPECT_FALSE(counter->playerExit);
}

}  // namespace
