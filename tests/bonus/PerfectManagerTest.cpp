/*
 * Checks how the perfect manager turns counter events and vehicle switches into a streak, and how
 * that streak shows in speed, zoom, text, haptics and meter. The racer stays parked while the
 * tests raise the platform, enter, switch and exit events themselves. Counts and events are
 * checked right after a raise or a step, but meter and text animations need simulated seconds
 * before their end values hold. The later tests raise the win, loss and reduce events to see the
 * streak spent, dropped from view or kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bonus/LevelEndScene.h"
#include "platform/math/Random.h"

using namespace engine;
using namespace test::levelend;

namespace {

/// Every draw at its highest: a random angle in −40 … 40 comes out 40, an index the last one.
class HighestDraws final : public RandomSource {
public:
    uint64_t Next() override { return std::numeric_limits<uint64_t>::max(); }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

// The text's colour one frame into its fade (the fade starts in the frame of the judgement).
bool LooksRed(Color c) { return c.r == 1.0f && c.g < 0.1f && c.b < 0.1f && c.a > 0.9f; }
bool LooksWhite(Color c) { return c.r == 1.0f && c.g > 0.9f && c.b > 0.9f && c.a > 0.9f; }

/// The perfect manager with a parked player (it never moves, so only the events raised here put
/// it on platforms and in counters) and a track of `n` road platforms after the start.
struct PerfectBench : LevelEndScene {
    Racer player;
    Platform* start = nullptr;
    Platform* end = nullptr;
    std::vector<Platform*> roads;
    const std::vector<VehicleType> kinds = {VehicleType::Motorcycle, VehicleType::SpeedBoat, VehicleType::ATV,
                                            VehicleType::Tractor};

    // Lays platforms of length 10 end to end: with n = 4 the start covers z 0 to 10, the roads 10
    // to 50 and the end 50 to 60. The optimal kinds repeat as SpeedBoat, ATV, Motorcycle, so
    // Tractor is a wrong switch on every road.
    void Build(int n = 4, std::vector<Color> colours = {kRed, kGreen, kRed, kGreen, kRed, kGreen}) {
        // Ground for the parked player at z -500, far from the track so that the racer touches
        // none of its platforms.
        Ground(-520.0f, -480.0f);
        const auto rows = Rows({{VehicleType::Motorcycle, 10.0f},
                                {VehicleType::SpeedBoat, 10.0f},
                                {VehicleType::ATV, 10.0f},
                                {VehicleType::Tractor, 10.0f}});
        const VehicleType cycle[] = {VehicleType::SpeedBoat, VehicleType::ATV, VehicleType::Motorcycle};
        start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle, rows, 0.0f, 10.0f);
        for (int i = 0; i < n; ++i)
            roads.push_back(AddPlatform("road " + std::to_string(i), PlatfromType::Road, cycle[i % 3], rows,
                                        10.0f + 10.0f * i, 20.0f + 10.0f * i));
        end = AddPlatform("end", PlatfromType::End, VehicleType::Motorcycle, rows, 10.0f + 10.0f * n, 20.0f + 10.0f * n);
        for (Platform* p : roads) creator->playerPlatforms.emplace_back(p);
        player = AddPlayer({0.0f, 0.5f, -500.0f}, kinds);
        BuildPerfectPanel(std::move(colours));
        Step();
        level->optimalTypes = kinds;
        // The track, the player, the panel and the optimal kinds are in place before this event
        // and VehicleStart go out, so their handlers find them filled.
        EventManager::SetVariable.Raise(gm);
        Step();
        EventManager::VehicleStart.Raise(VehicleType::Motorcycle, start, level->optimalTypes);
        Step();
        perfect->OpenPanel();
    }

    float Multiple() const { return player.system->speedMultiple; }
    float Meter() const { return perfect->perfectMeter->Value(); }
    // Returns the texts of the visible lines in meter order, skipping empty slots.
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> out;
        for (const auto& line : perfect->meterLines)
            if (line && line->IsShown()) out.push_back(line->text->GetText());
        return out;
    }
    void On(Platform* p) {
        EventManager::VehicleSetPlatform.Raise(p);
        Step();
    }
    void Enter() {
        EventManager::PerfectEnter.Raise();
        Step();
    }
    void Exit() {
        EventManager::PerfectExit.Raise();
        Step();
    }
    void Switch(VehicleType kind) {
        EventManager::VehicleChange.Raise(kind);
        Step();
    }
    /// On road i: into its counter, the right switch, out again.
    void Perfect(int i) {
        On(roads[static_cast<size_t>(i)]);
        Enter();
        Switch(roads[static_cast<size_t>(i)]->optimalType);
        Exit();
    }
};

TEST_F(PerfectBench, TheMeterHasACellAndAHiddenLineForEveryStepOfTheTrack) {
    Build(4, {kRed, kGreen});  // two colours for three cells
    ASSERT_EQ(perfect->playerPlatformCount, 4);
    const Slider& meter = *perfect->perfectMeter;
    // The meter has one step fewer than there are roads, so 4 roads give a range of 0 to 3. It
    // counts down: its value is the maximum minus the streak.
    EXPECT_EQ(meter.MinValue(), 0.0f);
    EXPECT_EQ(meter.MaxValue(), 3.0f);
    EXPECT_EQ(meter.Value(), 3.0f) << "full with no streak";
    EXPECT_EQ(perfect->fillArea->GetColor(), PerfectManager::kFillAreaColor);
    EXPECT_EQ(meter.FillRect()->GetGameObject().GetComponent<Image>()->GetColor(), PerfectManager::kMeterFillColor);
    EXPECT_TRUE(perfect->colourfulPanel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(perfect->perfectMeterLinePanel->GetGameObject().ActiveSelf());

    ASSERT_EQ(perfect->colourfulPanel->ChildCount(), 3u);
    const Color expected[] = {kRed, kGreen, kRed};  // a short list starts over
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(perfect->colourfulPanel->GetChild(i)->GetGameObject().GetComponent<Image>()->GetColor(), expected[i])
            << i;
    ASSERT_EQ(perfect->meterLines.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The first line already reads "x2", the same number the text shows for a first perfect.
        EXPECT_EQ(perfect->meterLines[i]->text->GetText(), "x" + std::to_string(i + 2));
        EXPECT_FALSE(perfect->meterLines[i]->IsShown());
    }
}

TEST_F(PerfectBench, AFirstPerfectSpeedsUpZoomsPopsTheTextAndLowersTheMeterOneStep) {
    Build(4);
    HighestDraws highest;
    // Fixes the random angle so it can be compared exactly. The source is declared before the
    // scope that uses it and so outlives it.
    Random::ScopedSource pinned(highest);
    EventRecord events;
    const size_t hapticsBefore = Haptics().size();

    On(roads[0]);
    Enter();
    EventManager::VehicleChange.Raise(roads[0]->optimalType);
    Step();  // judged in this frame
    EXPECT_EQ(perfect->perfectCount, 1);
    // One perfect adds 0.1 to the base multiple of 1.
    EXPECT_NEAR(Multiple(), 1.1f, 1e-6f);
    EXPECT_EQ(events.zooms, std::vector<float>{2.0f}) << "the count before this perfect, plus 2";
    const Text& text = *perfect->perfectText;
    EXPECT_EQ(text.GetText(), "Perfect x2");
    EXPECT_TRUE(LooksWhite(text.GetColor()));
    const std::vector<std::string> all = Haptics();
    // Haptics are collected from the start of the scene, so only the part after the earlier size
    // belongs to this switch.
    const std::vector<std::string> played(all.begin() + static_cast<long>(hapticsBefore), all.end());
    EXPECT_EQ(played, (std::vector<std::string>{"soft_impact", "heavy_impact"}));  // the switch's tick, the perfect
    EXPECT_TRUE(ShownLines().empty()) << "the line shows when the meter arrives";

    // The pop: from nothing to full size and to its angle in 0.3 s; the colour fades late.
    Seconds(0.3f);
    EXPECT_EQ(text.GetTransform().LocalScale(), Vec3::One());
    EXPECT_NEAR(text.GetTransform().LocalEulerAngles().z, 40.0f, 1e-3f);
    EXPECT_GT(text.GetColor().a, 0.9f) << "exponential ease-in keeps it readable";

    // About 1.02 seconds after the judgement the meter has gone from 3 to 2, and its line has
    // appeared.
    Seconds(0.72f);
    EXPECT_FLOAT_EQ(Meter(), 2.0f);
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"x2"});
    Seconds(0.5f);
    EXPECT_EQ(text.GetColor(), PerfectManager::kFadeColor);
}

TEST_F(PerfectBench, AWrongSwitchInsideACounterBreaksTheStreakWithARedRemarkAndNoHaptic) {
    Build(5);
    for (int i = 0; i < 3; ++i) Perfect(i);
    Seconds(1.1f);
    ASSERT_EQ(perfect->perfectCount, 3);
    // Five roads give a maximum of 4, and 4 - 3 = 1. Only the line of the current streak is
    // visible, not those of the earlier steps.
    ASSERT_FLOAT_EQ(Meter(), 1.0f);
    ASSERT_EQ(ShownLines(), std::vector<std::string>{"x4"});
    EventRecord events;
    HighestDraws highest;
    Random::ScopedSource pinned(highest);

    On(roads[3]);
    Enter();
    // Taken after Enter, so the slice below holds only what the switch itself plays.
    const size_t hapticsBefore = Haptics().size();
    // Road 3 starts the cycle again with SpeedBoat, so Tractor is the wrong kind.
    EventManager::VehicleChange.Raise(VehicleType::Tractor);
    Step();
    EXPECT_EQ(perfect->perfectCount, 0);
    EXPECT_EQ(Multiple(), 1.0f);
    EXPECT_EQ(events.multiples, std::vector<float>{1.0f});
    EXPECT_EQ(perfect->perfectText->GetText(), "Missed it!") << "the last remark, drawn at the highest";
    EXPECT_TRUE(LooksRed(perfect->perfectText->GetColor()));
    const std::vector<std::string> all = Haptics();
    const std::vector<std::string> played(all.begin() + static_cast<long>(hapticsBefore), all.end());
    EXPECT_EQ(played, std::vector<std::string>{"soft_impact"}) << "only the switch's own tick";
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_TRUE(events.zooms.empty());

    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Meter(), 4.0f) << "back at its maximum within a second";
}

TEST_F(PerfectBench, PassingACounterWithoutSwitchingResetsSilentlyOnceTheRacerHasLeftIt) {
    Build(5);
    Perfect(0);
    Perfect(1);
    Seconds(1.1f);
    ASSERT_EQ(perfect->perfectCount, 2);
    const std::string shownText = perfect->perfectText->GetText();
    EventRecord events;
    const size_t hapticsBefore = Haptics().size();

    On(roads[2]);
    Enter();
    Step(10);
    EXPECT_EQ(perfect->perfectCount, 2) << "nothing is decided while the racer is inside";
    // Leaving without a switch is what settles it. The streak of 2 drops to 0 and the multiple is
    // raised once.
    Exit();
    EXPECT_EQ(perfect->perfectCount, 0);
    EXPECT_EQ(events.multiples, std::vector<float>{1.0f});
    EXPECT_EQ(Multiple(), 1.0f);
    EXPECT_EQ(perfect->perfectText->GetText(), shownText) << "no remark";
    EXPECT_EQ(Haptics().size(), hapticsBefore);
    EXPECT_TRUE(ShownLines().empty());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Meter(), 4.0f);

    // Still outside, with nothing left to reset, nothing more is raised.
    Step(10);
    // The reset raises the multiple only when there is a streak to lose, so later idle frames add
    // no further event.
    EXPECT_EQ(events.multiples.size(), 1u);
}

TEST_F(PerfectBench, ASwitchOutsideACounterResetsTheStreakEvenToTheRightKind) {
    Build(4);
    Perfect(0);
    ASSERT_EQ(perfect->perfectCount, 1);
    EventRecord events;
    On(roads[1]);
    // No counter has been entered, so even the right kind ends the streak, without a new remark.
    Switch(roads[1]->optimalType);  // right kind, but before the counter
    EXPECT_EQ(perfect->perfectCount, 0);
    EXPECT_EQ(events.multiples, std::vector<float>{1.0f});
    EXPECT_EQ(perfect->perfectText->GetText(), "Perfect x2") << "silent";

    // The racer then passes the counter on that kind without switching: nothing to reset.
    Enter();
    Exit();
    EXPECT_EQ(perfect->perfectCount, 0);
    EXPECT_EQ(events.multiples.size(), 1u);
}

// Both platforms leave the streak at 2 and the switch flag unset. Had a switch been remembered,
// returning to a road outside a counter would reset the streak and raise a multiple.
TEST_F(PerfectBench, SwitchesOnTheStartOrTheEndPlatformNeverCount) {
    Build(4);
    Perfect(0);
    Perfect(1);
    for (Platform* where : {start, end}) {
        EventRecord events;
        On(where);
        Switch(VehicleType::Tractor);
        Switch(VehicleType::SpeedBoat);
        EXPECT_EQ(perfect->perfectCount, 2) << where->Name();
        EXPECT_FALSE(perfect->changedVehicle) << where->Name();
        // Back on a road platform, the switches made there are forgotten.
        On(roads[1]);
        EXPECT_EQ(perfect->perfectCount, 2) << where->Name();
        EXPECT_TRUE(events.multiples.empty()) << where->Name();
    }
}

// The manager judges each switch raised between enter and exit. The wrong one drops the streak
// from 1 to 0 and the right one brings it back to 1, giving multiples of 1.0 and then 1.1.
TEST_F(PerfectBench, EverySwitchInsideACounterIsJudgedSoAWrongOneThenARightOneBreaksThenCounts) {
    Build(4);
    Perfect(0);
    EventRecord events;
    On(roads[1]);
    Enter();
    Switch(VehicleType::Tractor);
    EXPECT_EQ(perfect->perfectCount, 0);
    EXPECT_TRUE(LooksRed(perfect->perfectText->GetColor()));
    Switch(roads[1]->optimalType);
    EXPECT_EQ(perfect->perfectCount, 1);
    EXPECT_EQ(perfect->perfectText->GetText(), "Perfect x2");
    EXPECT_EQ(events.multiples.size(), 2u);
    EXPECT_EQ(events.multiples[0], 1.0f);
    EXPECT_NEAR(events.multiples[1], 1.1f, 1e-6f);
}

TEST_F(PerfectBench, AWonStreakOfThreeIsSpentSegmentBySegmentAndThePanelClosesAfterTheLast) {
    Build(5);
    for (int i = 0; i < 3; ++i) Perfect(i);
    EventRecord events;
    EventManager::LevelManagerWin.Raise();
    EXPECT_EQ(perfect->gameEndTotalPerfectCount, 3);
    EXPECT_TRUE(perfect->perfectPanel->ActiveSelf()) << "the streak is still to be spent";

    // Each reduce event takes one off the streak at once and plays one haptic, while the meter
    // follows within about half a second. With a maximum of 4 it reads 2, 3 and then 4.
    for (int spent = 1; spent <= 3; ++spent) {
        EventManager::PerfectManagerPerfectReduce.Raise();
        EXPECT_EQ(perfect->perfectCount, 3 - spent);
        EXPECT_EQ(HapticCount("rigid_impact"), static_cast<size_t>(spent));
        Seconds(0.52f);
        EXPECT_FLOAT_EQ(Meter(), static_cast<float>(4 - (3 - spent)));
    }
    // Raised once for the whole streak, not once for each segment.
    EXPECT_EQ(events.Count("PerfectlyDone"), 1u);
    EXPECT_FALSE(perfect->perfectPanel->ActiveSelf()) << "closed once the meter was back";
    EXPECT_EQ(perfect->gameEndTotalPerfectCount, 3) << "kept for the win panel";

    // A segment reached with nothing left spends nothing.
    EventManager::PerfectManagerPerfectReduce.Raise();
    Step();
    EXPECT_EQ(perfect->perfectCount, 0);
    EXPECT_EQ(HapticCount("rigid_impact"), 3u);
    EXPECT_EQ(events.Count("PerfectlyDone"), 1u);
}

TEST_F(PerfectBench, AWinWithoutAStreakClosesThePanelAtOnce) {
    Build(4);
    ASSERT_TRUE(perfect->perfectPanel->ActiveSelf());
    // No step follows, so the panel must close inside the event itself. There is no streak to wait
    // for.
    EventManager::LevelManagerWin.Raise();
    EXPECT_FALSE(perfect->perfectPanel->ActiveSelf());
    EXPECT_EQ(perfect->gameEndTotalPerfectCount, 0);
}

TEST_F(PerfectBench, ALossClosesThePanelAndKeepsTheStreakForAContinue) {
    Build(4);
    Perfect(0);
    // Unlike a win, a loss closes the panel even though a streak of 1 remains, and the count is
    // left untouched.
    EventManager::LevelManagerLose.Raise();
    EXPECT_FALSE(perfect->perfectPanel->ActiveSelf());
    EXPECT_EQ(perfect->perfectCount, 1);
}

}  // namespace
