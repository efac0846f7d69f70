/*
 * Checks what a platform announces when a racer arrives, and how the end platform settles the
 * race. Boxes moved by hand take the racers' part: a test places them, runs a step so that the
 * contact is noticed, and compares the event log, which keeps growing through a test, with the
 * full list expected so far. An armed end reports Win or Lose once and then acts as an ordinary
 * platform until ContinuousGame arms it again. The last two tests add a FinishLine, which goes by
 * how far along z the racers are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "track/FinishLine.h"
#include "vehicles/RaceScene.h"

using namespace engine;
using test::Rows;
using Names = std::vector<std::string>;

namespace {

struct PlatformTest : test::RaceScene {
    enum class Side { Player, Opponent, None };

    /// A kinematic box moved by hand, on `layer`, carrying the controller of `side` (without a
    /// simulation: the platform only looks at who it is).
    GameObject* Body(const std::string& name, Side side, int layer = kRacerLayer, Transform* parent = nullptr) {
        GameObject* o = world->CreateObject(name, parent);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({0.0f, 0.5f, -100.0f});
        o->AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, 2.0f});
        // A child gets no rigidbody of its own, so its collider belongs to the parent's body and
        // moves with it.
        if (!parent) o->AddComponent<Rigidbody>()->SetKinematic(true);
        if (side == Side::Player) o->AddComponent<VehicleController>();
        if (side == Side::Opponent) o->AddComponent<AIVehicleController>();
        return o;
    }
    // The body must be outside beforehand, since the events come from entering and not from
    // staying. It may come straight from another platform: the one step then covers both the exit
    // and the entry.
    void MoveInto(GameObject* body, const Platform* platform) {
        body->GetTransform().SetPosition(platform->GetTransform().Position() + Vec3{0.0f, 0.5f, 0.0f});
        Step();
    }
    // The step lets the exit be noticed; without it, moving out and back in would look like
    // staying, and no new entry would follow.
    void MoveOut(GameObject* body) {
        body->GetTransform().SetPosition({0.0f, 0.5f, -100.0f});
        Step();
    }
};

TEST_F(PlatformTest, TheEndPlatformFiresOnceForTheFirstRacerAndIsOrdinaryAfter) {
    test::EventLog log;
    Platform* end = AddPlatform("end", PlatfromType::End, VehicleType::Motorcycle, Rows({{VehicleType::Motorcycle, 20}}),
                                100.0f, 120.0f);
    GameObject* player = Body("player", Side::Player);
    GameObject* opponent = Body("opponent", Side::Opponent);

    MoveInto(opponent, end);
    EXPECT_EQ(log.Names(), (Names{"Lose"}));
    EXPECT_EQ(end->platfromType, PlatfromType::Null);
    // The opponent still stands in the volume, but the end is already Null, so the player's
    // arrival is told as on any other platform.
    MoveInto(player, end);
    EXPECT_EQ(log.Names(), (Names{"Lose", "SetPlatform(end)"}));
    // Only a fresh entry is told, so the opponent has to leave before it can arrive again.
    MoveOut(opponent);
    MoveInto(opponent, end);
    EXPECT_EQ(log.Names(), (Names{"Lose", "SetPlatform(end)", "AISetPlatform(end)"}));
}

TEST_F(PlatformTest, APlayerFirstWinsAndSwitchesTheFinishEffectOn) {
    test::EventLog log;
    Platform* end = AddPlatform("end", PlatfromType::End, VehicleType::Motorcycle, {}, 100.0f, 120.0f);
    GameObject* fx = world->CreateObject("finishFX");
    // Switched off first, so that finding it active later can only come from the win.
    fx->SetActive(false);
    end->finishFX = fx;
    GameObject* player = Body("player", Side::Player);
    GameObject* opponent = Body("opponent", Side::Opponent);

    MoveInto(player, end);
    EXPECT_EQ(log.Names(), (Names{"Win"}));
    EXPECT_TRUE(fx->ActiveSelf());
    MoveInto(opponent, end);
    EXPECT_EQ(log.Names(), (Names{"Win", "AISetPlatform(end)"}));
}

TEST_F(PlatformTest, AContinueRearmsOnlyPlatformsThatStartedAsTheEnd) {
    test::EventLog log;
    Platform* end = AddPlatform("end", PlatfromType::End, VehicleType::Motorcycle, {}, 100.0f, 120.0f);
    Platform* road = AddPlatform("road", PlatfromType::Road, VehicleType::Motorcycle, {}, 0.0f, 20.0f);
    road->platfromType = PlatfromType::End;  // made an end after creation: a continue cannot re-arm it
    GameObject* player = Body("player", Side::Player);
    GameObject* opponent = Body("opponent", Side::Opponent);

    MoveInto(opponent, end);
    // This road is an end by its current type, so it gives a second Lose even though it was not
    // created as one.
    MoveInto(opponent, road);
    EXPECT_EQ(log.Names(), (Names{"Lose", "Lose"}));
    EXPECT_TRUE(end->IsContinuable());
    EXPECT_FALSE(road->IsContinuable());

    // Re-arming goes by the type a platform was created with: end returns from Null to End, while
    // road stays Null.
    EventManager::ContinuousGame.Raise();
    EXPECT_TRUE(end->IsArmedEnd());
    EXPECT_EQ(road->platfromType, PlatfromType::Null);
    MoveInto(player, end);
    EXPECT_EQ(log.Names(), (Names{"Lose", "Lose", "Win"}));
}

TEST_F(PlatformTest, OnlyARacersRootColliderOnTheRacerLayerCounts) {
    test::EventLog log;
    Platform* road = AddPlatform("road", PlatfromType::Road, VehicleType::Motorcycle, {}, 0.0f, 20.0f);
    Platform* end = AddPlatform("end", PlatfromType::End, VehicleType::Motorcycle, {}, 100.0f, 120.0f);
    GameObject* scenery = Body("scenery", Side::Player, test::kGroundLayer);  // a controller, but on another layer
    GameObject* stray = Body("stray", Side::None);                     // the racer layer, but no controller
    for (GameObject* body : {scenery, stray}) {
        MoveInto(body, road);
        MoveInto(body, end);
    }
    // Had either body counted, the log would hold an entry and the end would have used up its one
    // decision.
    EXPECT_TRUE(log.Names().empty());
    EXPECT_TRUE(end->IsArmedEnd());

    // A racer whose child collider (a wheel, on the racer layer too) enters with it: told once.
    GameObject* player = Body("player", Side::Player);
    GameObject* wheel = Body("wheel", Side::None, kRacerLayer, &player->GetTransform());
    // The wheel's box reaches from 0.5 to 2.5 ahead of the player's centre and the player's own
    // from -1 to 1, so one step brings both in.
    wheel->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.5f});
    MoveInto(player, road);
    MoveInto(player, end);
    // A second telling would show up twice here: another SetPlatform(road), and a SetPlatform(end)
    // after the Win, because the end is ordinary once it has decided.
    EXPECT_EQ(log.Names(), (Names{"SetPlatform(road)", "Win"}));
}

TEST_F(PlatformTest, EveryPlatformTellsItsRacerAlsoWithAnEmptyTable) {
    test::EventLog log;
    Platform* empty = AddPlatform("empty", PlatfromType::Road, VehicleType::Motorcycle, {}, 0.0f, 20.0f);
    Platform* start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle, {}, 40.0f, 60.0f);
    GameObject* player = Body("player", Side::Player);
    GameObject* opponent = Body("opponent", Side::Opponent);
    MoveInto(player, empty);
    MoveInto(opponent, empty);
    MoveInto(player, start);
    EXPECT_EQ(log.Names(), (Names{"SetPlatform(empty)", "AISetPlatform(empty)", "SetPlatform(start)"}));
}

TEST_F(PlatformTest, TheFirstRowOfAKindWinsAndAMissingKindHasNone) {
    Platform* p = AddPlatform("p", PlatfromType::Road, VehicleType::SUV,
                              Rows({{VehicleType::SUV, 12.0f}, {VehicleType::Motorcycle, 7.0f}, {VehicleType::SUV, 30.0f}}),
                              0.0f, 10.0f);
    // The count is of rows, so the repeated SUV is included; a lookup by kind stops at the first
    // match and gives 12, not 30.
    EXPECT_EQ(p->GetPlatformCount(), 3);
    ASSERT_NE(p->GetPlatformData(VehicleType::SUV), nullptr);
    EXPECT_EQ(p->GetPlatformData(VehicleType::SUV)->speed, 12.0f);
    EXPECT_EQ(p->GetPlatformData(VehicleType::Motorcycle)->speed, 7.0f);
    EXPECT_EQ(p->GetPlatformData(VehicleType::Tram), nullptr);
    EXPECT_EQ(p->GetPlatformData(VehicleType::Null), nullptr);
}

TEST_F(PlatformTest, TheFinishLineDecidesForTheFirstRacerPastItAtAnyHeightOncePerRace) {
    test::EventLog log;
    Platform* end = AddPlatform("end", PlatfromType::End, VehicleType::Null, {}, 100.0f, 140.0f);
    GameObject* player = Body("player", Side::Player);
    GameObject* opponent = Body("opponent", Side::Opponent);
    auto* line = end->GetGameObject().AddComponent<FinishLine>();
    line->finish = end;
    // The line lies 1 before the platform's near edge at 100, so a racer's centre can pass it with
    // only the front of its box over the platform.
    line->lineZ = 99.0f;
    line->racers = {&player->GetTransform(), &opponent->GetTransform()};
    auto place = [&](GameObject* racer, float y, float z) { racer->GetTransform().SetPosition({0.0f, y, z}); };

    // Both far above the volume, the opponent further on: it got there first.
    place(player, 40.0f, 101.0f);
    // At 160 the opponent is beyond the platform's far edge at 140, where no entry into the volume
    // could report it. The player comes first in the list and is past the line too, so the Lose
    // shows that distance decides and not list order.
    place(opponent, 40.0f, 160.0f);
    Step();
    EXPECT_EQ(log.Names(), (Names{"Lose"}));
    // Both racers are still past the line, so only the spent end keeps these steps from deciding
    // again.
    Step(3);
    EXPECT_EQ(log.Names(), (Names{"Lose"})) << "decided twice";

    // A rescue re-arms it: with both back on the track nothing happens until one crosses again.
    place(player, 0.5f, 80.0f);
    place(opponent, 0.5f, 80.0f);
    // Both racers must be back before the line before the next step; still beyond it, they would
    // settle the re-armed end at once.
    EventManager::ContinuousGame.Raise();
    Step();
    EXPECT_EQ(log.Names(), (Names{"Lose"}));
    // The centre is 0.5 past the line and the box's front is at 100.5, inside the volume. Line and
    // entry together still give a single Win, with no SetPlatform after it.
    place(player, 0.5f, 99.5f);
    Step();
    EXPECT_EQ(log.Names(), (Names{"Lose", "Win"}));
}

TEST_F(PlatformTest, TwoRacersEnteringTheEndInOneStepAreToldApartByHowFarOnTheyAre) {
    test::EventLog log;
    Platform* end = AddPlatform("end", PlatfromType::End, VehicleType::Null, {}, 100.0f, 140.0f);
    GameObject* player = Body("player", Side::Player);  // the older collider: its entry is told first
    GameObject* opponent = Body("opponent", Side::Opponent);
    auto* line = end->GetGameObject().AddComponent<FinishLine>();
    line->finish = end;
    line->lineZ = 99.0f;
    line->racers = {&player->GetTransform(), &opponent->GetTransform()};
    // Each box reaches 1 ahead of its centre, so the fronts are at 100.2 and 100.6 and both enter
    // in this step. The player's entry is told first, yet the decision goes to the opponent, 0.4
    // further on. The player's entry is used up by that decision and logs no SetPlatform(end).
    player->GetTransform().SetPosition({0.0f, 0.5f, 99.2f});
    opponent->GetTransform().SetPosition({0.0f, 0.5f, 99.6f});
    Step();
    // The opponent's own entry, told after the decision, is an ordinary arrival.
    EXPECT_EQ(log.Names(), (Names{"Lose", "AISetPlatform(end)"}));
}

}  // namespace
