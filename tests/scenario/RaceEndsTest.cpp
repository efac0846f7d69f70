// Races end, and end right, whatever physics does to the racers: through the real levels.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/ContentLoader.h"
#include "core/LevelManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenario/LevelRun.h"
#include "scenes/RacerBuilder.h"
#include "scenes/TrackBuilder.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

#include "platform/ui/Text.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/LoseReason.h"

namespace {

using test::TraceEntry;

constexpr float kRideHeight = racer::kBodyHeight / 2;
// The longest race an idle player can see before the opponent finishes (content/README.md).
constexpr double kLongestRace = 120.0;

std::unique_ptr<RaceBot> Script(const std::string& text) {
    const std::string file = (std::filesystem::temp_directory_path() / "racer-race-ends.txt").string();
    std::ofstream(file) << text;
    std::string error;
    std::unique_ptr<RaceBot> bot = MakeRaceBot("script:" + file, 1, error);
    std::filesystem::remove(file);
    EXPECT_TRUE(bot) << error;
    return bot;
}

struct RaceEnds : test::LevelRun {
    void Play(int level, int levelLoop, std::unique_ptr<RaceBot> bot, PanelPlan panels = {},
              AdBehaviour ads = AdBehaviour::Profile, double maxLevelSeconds = 600.0) {
        SimOptions options;
        options.contentDir = test::GameContentDir();
        options.profile = profile;
        options.level = level;
        options.levelLoop = levelLoop;
        options.keepTrace = true;
        options.panels = panels;
        options.ads = ads;
        options.maxLevelSeconds = maxLevelSeconds;
        std::string error;
        run = SimRun::Create(options, std::move(bot), error);
        ASSERT_TRUE(run) << error;
        ASSERT_TRUE(run->Start(error)) << error;
    }
    bool Racing() const { return View().Player() && View().Player()->startRace; }
    float FinishZ() const { return View().Level()->finishPlatform->GetTransform().Position().z - track::kFinishLength / 2; }
    size_t Decisions() const {
        size_t n = 0;
        for (const TraceEntry& e : Trace())
            n += e.kind == "event" && (e.name == "LevelManagerWin" || e.name == "LevelManagerLose");
        return n;
    }
    /// The first platform of the player's lane whose name ends with `terrain`, and the z of its far end.
    std::pair<Platform*, float> PlayerPlatform(const std::string& terrain) const {
        Platform* found = nullptr;
        for (Platform* p : engine::World::Current().FindAll<Platform>()) {
            const std::string& name = p->GetGameObject().Name();
            if (name.rfind("Platform P", 0) != 0 || !name.ends_with(terrain)) continue;
            if (!found || p->GetTransform().Position().z < found->GetTransform().Position().z) found = p;
        }
        if (!found) return {nullptr, 0.0f};
        const engine::BoxCollider* volume = found->GetBoxCollider();
        return {found, found->GetTransform().Position().z + volume->Size().z / 2};
    }
};

TEST_F(RaceEnds, ARacerDrivenIntoTheFarWallOfWaterIsPutOnTheNextRoadAndCarriesOn) {
    // The good player rides level 1's water in the boat; partway across it is dropped deep under
    // the surface right before the far wall, as a racer that sank and was lifted back would be.
    Play(1, 1, Script("at 0.5 start\non VehicleSetPlatform 0.3 optimal\n"));
    ASSERT_TRUE(RunUntil([&] { return Racing(); }, 10));
    // Plain names rather than a structured binding: the lambdas below capture them.
    const std::pair<Platform*, float> waterAndWall = PlayerPlatform("water");
    Platform* const water = waterAndWall.first;
    const float wallZ = waterAndWall.second;
    ASSERT_NE(water, nullptr);
    VehicleSystem& player = *View().Player();
    ASSERT_TRUE(RunUntil([&] { return player.currentPlatform.Get() == water && player.currentVehicleType == VehicleType::SpeedBoat; }, 60));
    // Level 1 teaches the boat before this water: the drop comes once its slow motion is over.
    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() == 1.0f; }, 10));
    Seconds(0.5);
    const float x = player.GetTransform().Position().x;
    player.GetTransform().SetPosition({x, -6.0f, wallZ - racer::kBodyLength / 2 - 0.3f});
    player.rb->SetVelocity(engine::Vec3::Zero());

    float highest = -100.0f;
    ASSERT_TRUE(RunUntil([&] {
        highest = std::max(highest, player.GetTransform().Position().y - kRideHeight);
        return player.GetTransform().Position().z > wallZ + 10.0f || run->Decided() > 0;
    }, 5)) << "stalled at z " << player.GetTransform().Position().z << " y " << player.GetTransform().Position().y;
    EXPECT_EQ(run->Decided(), 0);
    EXPECT_LT(highest, 1.0f) << "thrown";
    EXPECT_NE(player.currentPlatform.Get(), water);
    EXPECT_NEAR(player.GetTransform().Position().y, kRideHeight, 0.15f);
    EXPECT_LT(player.rb->AngularVelocity().Length(), 1.0f);
}

TEST_F(RaceEnds, AnOpponentThrownOverTheFinishStillWinsTheRaceOnce) {
    // Thrown high over the end platform's volume, the opponent lands well past it: it crossed
    // the finish first, so the player loses, and the player's own arrival decides nothing more.
    Play(1, 1, Script("at 0.5 start\non VehicleSetPlatform 0.3 optimal\n"));
    ASSERT_TRUE(RunUntil([&] { return Racing(); }, 10));
    Seconds(2);
    VehicleSystem& enemy = *View().Enemy();
    const float finishZ = FinishZ();
    enemy.GetTransform().SetPosition({enemy.GetTransform().Position().x, 60.0f, finishZ - 6.0f});
    enemy.rb->SetVelocity({0, 0, 30});
    ASSERT_TRUE(RunUntil([&] { return run->Decided() > 0; }, 10)) << "the finish was missed";
    ASSERT_EQ(run->Summary().levels.size(), 1u);
    EXPECT_EQ(run->Summary().levels[0].result, "lose");
    EXPECT_GT(enemy.GetTransform().Position().y, track::kVolumeHeight) << "decided in the volume, not over it";
    // The player rolls on after the loss, until the level is played again.
    const LevelManager* level = View().Level();
    VehicleSystem& player = *View().Player();
    RunUntil([&] { return View().Level() != level || player.GetTransform().Position().z > finishZ + 5; }, 60);
    EXPECT_EQ(Decisions(), 1u);
}

TEST_F(RaceEnds, TheIdlePlayersRaceEndsInALossOnEveryLevelAtEveryLoop) {
    // The opponent always reaches the finish, whatever physics does to it on the way.
    ContentReport report;
    std::optional<Content> content = LoadContent(test::GameContentDir(), report);
    ASSERT_TRUE(content) << report.Text();
    for (const auto& [number, level] : content->levels) {
        for (int loop : {number, 30}) {
            SCOPED_TRACE("level " + std::to_string(number) + " loop " + std::to_string(loop));
            Start(number, loop, "idle");
            ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }, kLongestRace + 10));
            const SimLevel& result = run->Summary().levels[0];
            EXPECT_EQ(result.result, "lose");
            EXPECT_LE(result.raceTime, kLongestRace);
            EXPECT_LT(result.opponent.peakHeight, 3.0f);
            run.reset();
        }
    }
}

TEST_F(RaceEnds, TheLosePanelSaysWhetherTheRacerFellInAndWhatWouldHaveCrossedOrTheOpponentFinishedFirst) {
    auto reason = [&] {
        const LoseReason* line = View().LosePanel()->GetGameObject().GetComponent<LoseReason>();
        return line && line->text ? line->text->GetText() : std::string("(no reason line)");
    };
    // An idle player drives its start kind into the first platform it cannot cross: water on
    // level 2, a gap in the sky on level 4.
    struct Fall {
        int level;
        const char* terrain;
        const char* said;
    };
    for (const Fall& fall : {Fall{2, "water", "You fell in! The Boat would have crossed."},
                             Fall{4, "sky", "You fell! The Glider would have flown across."}}) {
        SCOPED_TRACE("level " + std::to_string(fall.level));
        Start(fall.level, fall.level, "idle");
        ASSERT_TRUE(RunUntil([&] { return View().LoseShown(); }, kLongestRace + 10));
        const Platform* under = View().Player()->currentPlatform.Get();
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(under->GetGameObject().Name().ends_with(fall.terrain)) << under->GetGameObject().Name();
        EXPECT_EQ(reason(), fall.said);
        run.reset();
    }

    // A late player reaches the finish after the opponent.
    Play(1, 30, Script("at 0.5 start\non VehicleSetPlatform 0.6 optimal\n"));
    ASSERT_TRUE(RunUntil([&] { return View().LoseShown(); }, kLongestRace + 10));
    EXPECT_EQ(reason(), "The opponent finished first!");
}

TEST_F(RaceEnds, TheRescueAfterLosingAtTheFinishPlaysOnToAnEnd) {
    // A late player loses at the finish to a fast opponent, rolls on into the end platform and
    // takes the rescue: the race resumes on the track before the finish and ends again.
    Play(1, 30, Script("at 0.5 start\non VehicleSetPlatform 0.6 optimal\n"), {WinChoice::Plain, LoseChoice::Continue, 0},
         AdBehaviour::Fill);
    ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1 && !run->Summary().levels.empty() && run->Summary().levels[0].continues == 0; }, 120));
    ASSERT_EQ(run->Summary().levels[0].result, "lose");
    ASSERT_TRUE(RunUntil([&] { return run->Summary().levels[0].continues == 1; }, 60)) << "no rescue was taken";
    VehicleSystem& player = *View().Player();
    EXPECT_LT(player.GetTransform().Position().z, FinishZ());
    EXPECT_LT(View().Enemy()->GetTransform().Position().z, FinishZ());
    ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }, kLongestRace)) << "the rescued race never ended";
    EXPECT_NE(run->Summary().levels[0].result, "none");
    EXPECT_EQ(Decisions(), 2u);
}

TEST_F(RaceEnds, AWinAfterTheRescueGoesOnToTheWinPanelAndTheNextLevel) {
    // A late player on level 3 earns one perfect, loses, takes the rescue and then wins: the win
    // must not wait for a bonus road that a racer back at multiplier 1 never rolls onto.
    Play(3, 3, Script("at 0.5 start\non VehicleSetPlatform 0.6 optimal\n"), {WinChoice::Plain, LoseChoice::Continue, 0},
         AdBehaviour::Fill);
    ASSERT_TRUE(RunUntil([&] { return !run->Summary().levels.empty() && run->Summary().levels[0].continues == 1; }, 120))
        << "no rescue was taken";
    const auto perfectBeforeTheLoss = [&] {
        bool perfect = false;
        for (const TraceEntry& e : Trace()) {
            if (e.kind != "event") continue;
            if (e.name == "LevelManagerLose") return perfect;
            perfect = perfect || e.name == "PerfectManagerAdd";
        }
        return false;
    };
    ASSERT_TRUE(perfectBeforeTheLoss()) << "the case needs a streak standing when the race was lost";
    ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }, kLongestRace)) << "the rescued race never ended";
    ASSERT_EQ(run->Summary().levels[0].result, "win");
    const auto next = [&] {
        for (const TraceEntry& e : Trace())
            if (e.kind == "scene" && e.name == "A Level 4") return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(next, 30)) << "the win panel never took the player on";
    EXPECT_EQ(run->Summary().levels[0].reward, 100) << "the plain reward of a win without a standing streak";
}

TEST_F(RaceEnds, ARunCutShortReportsHowFarTheRaceGot) {
    // The sim's cap ends the run mid-race: the summary says where things stood, not zeros.
    Play(1, 1, Script("at 0.5 start\non VehicleSetPlatform 0.3 optimal\n"), {}, AdBehaviour::Profile, 6.0);
    run->Run();
    ASSERT_EQ(run->Summary().levels.size(), 1u);
    const SimLevel& level = run->Summary().levels[0];
    EXPECT_EQ(level.result, "none");
    EXPECT_GT(level.raceTime, 4.0);
    EXPECT_LT(level.raceTime, 6.0);
    EXPECT_GT(level.player.z, track::kStartZ + 20.0f);
    EXPECT_GT(level.opponent.z, track::kStartZ + 20.0f);
    EXPECT_FLOAT_EQ(level.margin, level.player.z - level.opponent.z);
    EXPECT_EQ(level.player.lastPlatform.rfind("Platform P", 0), 0u) << level.player.lastPlatform;
    EXPECT_EQ(level.opponent.lastPlatform.rfind("Platform E", 0), 0u) << level.opponent.lastPlatform;
}

}  // namespace
