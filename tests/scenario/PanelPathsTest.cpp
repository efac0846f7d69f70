// Every way out of the level-end panels, played headless through the real scene builder and
// content: the perfect streak that sets the reward, the win panel's three offers and the lose
// panel's rescue, each with every behaviour of the ad stand-in, and the coins they leave.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bonus/PerfectManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenario/LevelRun.h"
#include "sim/PanelChoices.h"
#include "track/Platform.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/UIManager.h"

namespace {

/// What the counter bot does inside (or after) one perfect counter of the player's track.
enum class AtCounter {
    Right,  // switches to the platform's optimal kind inside the counter: a perfect
    Wrong,  // switches to another kind inside the counter: a break
    Late,   // switches to the optimal kind once past the counter: a silent reset (when there was a streak)
    Pass,   // does not switch at all
};

/// Taps start, then acts on each perfect counter of the player's track as `plan(index, total)`
/// says (index from 1; total: the counters of the level's road platforms). Until `playFrom`
/// rescues have been granted it switches nothing at all (to lose on purpose).
class CounterBot final : public RaceBot {
public:
    // Chooses the action for a counter as it is entered; by default the bot takes each one
    // correctly.
    std::function<AtCounter(int index, int total)> plan = [](int, int) { return AtCounter::Right; };
    int playFrom = 0;
    // Counted from the ContinuousGame event, which is why WantsEvents returns true.
    int rescues = 0;

    // Counter numbers start again with each level, and an action still waiting from the last level
    // is dropped.
    void LevelLoaded(double time) override {
        RaceBot::LevelLoaded(time);
        counters = 0;
        inside = false;
        pending = false;
    }
    bool WantsEvents() const override { return true; }
    void Event(std::string_view name, double) override { rescues += name == "ContinuousGame"; }
    // Watches perfectStay for changes: entering a counter picks an action, and a later part of the
    // same or a following frame carries it out. The pending flag limits this to one press per
    // counter.
    void Frame(const RaceView& view, double time) override {
        TapStartWhenDue(view, time);
        LeavePanels(view, time);
        GameManager* gm = view.Game();
        PerfectManager* perfect = gm && gm->uIManager ? gm->uIManager->perfectManager.Get() : nullptr;
        Platform* platform = view.PlayerPlatform();
        // While rescues are still owed the method leaves here, so counters passed during the race
        // lost on purpose are not numbered.
        if (!perfect || !platform || platform->platfromType != PlatfromType::Road || rescues < playFrom) return;
        if (total == 0) total = RoadCounters();
        // True just for the frame in which the racer enters, so a stay of many frames counts once.
        // A passed counter still takes its number.
        if (perfect->perfectStay && !inside) {
            ++counters;
            action = plan(counters, total);
            pending = action != AtCounter::Pass;
        }
        // Has to be worked out before inside is overwritten on the next line, since it compares
        // the last frame with this one.
        const bool left = inside && !perfect->perfectStay;
        inside = perfect->perfectStay;
        if (!pending) return;
        // Right and Wrong act on the frame of entry itself, while Late waits for the first frame
        // outside the counter.
        const bool now = action == AtCounter::Late ? left || !inside : inside;
        if (!now) return;
        pending = false;
        VehicleType kind = platform->optimalType;
        // Takes the first kind on the button row that is neither the best one nor the one being
        // driven. Picking the current kind would press nothing and cause no break. If the row
        // offers no such kind, the best one stays chosen.
        if (action == AtCounter::Wrong)
            for (VehicleType k : view.RowKinds())
                if (k != kind && k != view.Player()->currentVehicleType) {
                    kind = k;
                    break;
                }
        // A racer already in the wanted kind presses nothing, so such a counter gives no perfect
        // even under Right.
        if (kind != view.Player()->currentVehicleType) PressCounted(view, kind);
    }

private:
    // Each lane has its own road platforms, so the count over the world is halved: 16 road
    // platforms make 8 counters for the player.
    static int RoadCounters() {
        int n = 0;
        for (Platform* p : engine::World::Current().FindAll<Platform>()) n += p->platfromType == PlatfromType::Road;
        return n / 2;  // both lanes
    }
    int counters = 0;
    // Zero means not counted yet; it is filled in on the first frame the player spends on a road
    // platform.
    int total = 0;
    // The value of perfectStay on the last frame that got past the checks in Frame.
    bool inside = false;
    bool pending = false;
    AtCounter action = AtCounter::Pass;
};

// Extends the level fixture with a plan for the end panels and a chosen ad behaviour, and with
// counts taken from the trace and from the recorded service calls.
struct PanelPaths : test::LevelRun {
    // Not owned; Play fetches it again for each run, so it must not be used before Play.
    engine::ServiceRecorder* recorder = nullptr;

    // Starts a run as LevelRun::Start does, but with a panel plan and an ad behaviour, and without
    // setting a level loop. A failed assertion in here leaves this helper, not the calling test.
    void Play(int level, std::unique_ptr<RaceBot> bot, PanelPlan panels, AdBehaviour ads, int levels = 1) {
        SimOptions options;
        options.contentDir = test::GameContentDir();
        options.profile = profile;
        options.level = level;
        options.levels = levels;
        options.keepTrace = true;
        options.panels = panels;
        options.ads = ads;
        std::string error;
        run = SimRun::Create(options, std::move(bot), error);
        ASSERT_TRUE(run) << error;
        ASSERT_TRUE(run->Start(error)) << error;
        recorder = engine::Services::Local()->recorder.get();
        // AdsShown and Haptics look through individual calls and their arguments, so the recorder
        // is told to keep them.
        recorder->SetKeepCalls(true);
    }
    void Play(int level, const std::string& player, PanelPlan panels, AdBehaviour ads, int levels = 1) {
        std::string error;
        std::unique_ptr<RaceBot> bot = MakeRaceBot(player, 1, error);
        ASSERT_TRUE(bot) << error;
        Play(level, std::move(bot), panels, ads, levels);
    }
    // Dereferences the panel without a check, so call it once the level scene is there. Lose and
    // Perfect need the same.
    GG_UI_WinPanel& Win() const { return *View().WinPanel(); }
    GG_UI_LosePanel& Lose() const { return *View().LosePanel(); }
    PerfectManager& Perfect() const { return *View().Game()->uIManager->perfectManager; }
    // Counts over the whole run, not the current level, and parses the full trace on every call.
    size_t Count(const std::string& event) const {
        size_t n = 0;
        for (const test::TraceEntry& e : Trace()) n += e.kind == "event" && e.name == event;
        return n;
    }
    // Counts the requests to show an ad, not rewards: an ad that fails to display or is closed
    // early counts too, while one that was not filled does not.
    size_t AdsShown() const { return recorder->CallsOf("ads", "ShowRewardedAd").size(); }
    // Both ends of the time span are included.
    size_t Haptics(const std::string& preset, double from, double to) const {
        size_t n = 0;
        for (const engine::ServiceCall* c : recorder->CallsOf("haptics", "PlayPreset"))
            n += c->ArgText("preset") == preset && c->time >= from && c->time <= to;
        return n;
    }
    /// The coins of each stored game record, in the order they were saved.
    std::vector<int> StoredCoins() const {
        std::vector<int> out;
        // Reads the raw lines because TraceEntry keeps no stored value.
        for (const std::string& line : run->TraceLines()) {
            engine::JsonParseResult parsed = engine::ParseJson(line);
            const engine::JsonValue* key = parsed.value.Find("key");
            if (!key || key->text != "data") continue;
            // The stored value is itself JSON text inside a JSON line, so it needs a second parse.
            engine::JsonParseResult record = engine::ParseJson(parsed.value.Find("value")->text);
            int64_t coin = 0;
            record.value.Find("coin")->ToInt64(coin);
            out.push_back(static_cast<int>(coin));
        }
        return out;
    }
};

// Levels played at their own level loop up to 30 pay a base of 100.
constexpr int kBase = 100;

TEST_F(PanelPaths, EveryWayOutOfTheWinPanelWithEveryAdBehaviourPaysWhatTheRulesSayOnce) {
    struct Case {
        WinChoice choice;
        int zone;
        AdBehaviour ads;
        int times;  // of the reward
        size_t shown;
    };
    using A = AdBehaviour;
    using W = WinChoice;
    // The zone matters for the needle alone. An ad that does not run to its end still leaves the
    // plain reward, hence times 1 for NoFill, DisplayFailure and ClosedEarly.
    const Case cases[] = {
        {W::Plain, 0, A::Fill, 1, 0},          {W::Plain, 0, A::NoFill, 1, 0},
        {W::Needle, 2, A::Fill, 2, 1},         {W::Needle, 3, A::Fill, 3, 1},
        {W::Needle, 4, A::Fill, 4, 1},         {W::Needle, 5, A::Fill, 5, 1},
        {W::Needle, 3, A::NoFill, 1, 0},       {W::Needle, 3, A::DisplayFailure, 1, 1},
        {W::Needle, 3, A::ClosedEarly, 1, 1},  {W::Double, 0, A::Fill, 2, 1},
        {W::Double, 0, A::NoFill, 1, 0},       {W::Double, 0, A::DisplayFailure, 1, 1},
        {W::Double, 0, A::ClosedEarly, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.choice)) + " zone " + std::to_string(c.zone) + " ads " +
                     std::string(ToString(c.ads)));
        // Each case starts without coins or flags left by the one before. The previous run was
        // reset at the end of its pass, so nothing still uses the folder.
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        Play(1, "perfect", {c.choice, LoseChoice::GiveUp, c.zone}, c.ads, 1);
        run->Run();
        const SimLevel& level = run->Summary().levels.at(0);
        ASSERT_EQ(level.result, "win");
        ASSERT_GT(level.perfects, 0);
        // With 3 perfects the multiplier is 4 and the reward 400; a needle on zone 3 with a filled
        // ad then pays 1200.
        EXPECT_EQ(level.multiplier, level.perfects + 1);
        EXPECT_EQ(level.reward, kBase * level.multiplier);
        EXPECT_EQ(level.coinsPaid, c.times * level.reward);
        EXPECT_EQ(run->Assets().gameData.coin, c.times * level.reward);
        EXPECT_EQ(StoredCoins().back(), c.times * level.reward) << "the balance is on disk";
        EXPECT_EQ(Count("WinGame"), 1u);
        EXPECT_EQ(AdsShown(), c.shown);
        EXPECT_EQ(Scenes().back(), "A Level 2");
        run.reset();
    }
}

TEST_F(PanelPaths, EveryChoiceOnTheLosePanelWithEveryAdBehaviourEndsTheLevelWithoutCoins) {
    using A = AdBehaviour;
    for (LoseChoice choice : {LoseChoice::GiveUp, LoseChoice::Continue})
        for (A ads : {A::Fill, A::NoFill, A::DisplayFailure, A::ClosedEarly}) {
            SCOPED_TRACE(std::string(ToString(choice)) + " ads " + std::string(ToString(ads)));
            std::filesystem::remove_all(profile);
            std::filesystem::create_directories(profile);
            Play(1, "idle", {WinChoice::Plain, choice, 0}, ads, 1);
            run->Run();
            const SimLevel& level = run->Summary().levels.at(0);
            // The rescue needs both the choice and an ad watched to its end; the other seven
            // combinations lose for good.
            const bool rescued = choice == LoseChoice::Continue && ads == A::Fill;
            EXPECT_EQ(level.result, "lose");
            EXPECT_EQ(level.continues, rescued ? 1 : 0);
            EXPECT_EQ(Count("ContinuousGame"), rescued ? 1u : 0u);
            // The idle player loses the rescued race as well, which raises LevelManagerLose a
            // second time, while LoseGame comes once when the level is finally given up.
            EXPECT_EQ(Count("LevelManagerLose"), rescued ? 2u : 1u) << "a rescued race is lost again";
            EXPECT_EQ(Count("LoseGame"), 1u);
            EXPECT_EQ(AdsShown(), choice == LoseChoice::Continue && ads != A::NoFill ? 1u : 0u)
                << "the rescue is offered once per level";
            EXPECT_EQ(level.coinsPaid, 0);
            EXPECT_EQ(run->Assets().gameData.coin, 0);
            // A loss loads the same level again.
            EXPECT_EQ(Scenes().back(), "A Level 1");
            run.reset();
        }
}

TEST_F(PanelPaths, APerfectPlayersStreakRaisesTheMultiplierShowsPerfectXAndLowersTheMeterOneStepEach) {
    Play(8, "perfect", {}, AdBehaviour::Fill);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    const int n = Perfect().playerPlatformCount;
    // The loop below waits for six perfects, so the track needs enough platforms to give them.
    ASSERT_GE(n, 7);
    // With 8 platforms the meter starts at 7 and stands at 5 after two perfects.
    EXPECT_EQ(Perfect().perfectMeter->Value(), n - 1) << "no streak: the meter at its top";
    int seen = 0;
    double at = 0;
    bool meterChecked = true;
    while (run->Decided() == 0 && Perfect().perfectCount < 6) {
        run->Frame();
        const int c = Perfect().perfectCount;
        // The text must be right in the frame the count changes, whereas the meter slides. If
        // another perfect comes before the slide is over, the wait starts again for the new count.
        if (c != seen) {
            ASSERT_EQ(c, seen + 1) << "one perfect at a time";
            seen = c;
            at = run->Now();
            meterChecked = false;
            EXPECT_EQ(Perfect().perfectText->GetText(), "Perfect x" + std::to_string(c + 1));
        }
        if (!meterChecked && run->Now() >= at + PerfectManager::kMeterSeconds + 0.05) {
            meterChecked = true;
            EXPECT_FLOAT_EQ(Perfect().perfectMeter->Value(), static_cast<float>(n - 1 - c)) << c;
        }
    }
    ASSERT_EQ(seen, 6);
    std::vector<float> multiples;
    for (const test::TraceEntry& e : Trace())
        if (e.kind == "event" && e.name == "VehicleSetSpeedMultiple" && std::stof(e.args.at(0)) != 1.0f)
            multiples.push_back(std::stof(e.args.at(0)));
    // Each perfect adds 0.1 up to a cap of 1.5. The sixth still raises the event with 1.5, so six
    // values are expected; resets to 1 were filtered out above.
    const float expected[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.5f};
    ASSERT_EQ(multiples.size(), std::size(expected));
    for (size_t i = 0; i < multiples.size(); ++i) EXPECT_NEAR(multiples[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(Haptics("heavy_impact", 0, run->Now()), 6u);
}

TEST_F(PanelPaths, AWrongSwitchBreaksWithARedRemarkAndNoHapticAndPassingACounterResetsSilently) {
    auto bot = std::make_unique<CounterBot>();
    // The third counter is answered wrongly and the sixth is passed; the rest are taken correctly.
    bot->plan = [](int index, int) {
        static const std::map<int, AtCounter> plan{{3, AtCounter::Wrong}, {6, AtCounter::Pass}};
        auto found = plan.find(index);
        return found == plan.end() ? AtCounter::Right : found->second;
    };
    Play(8, std::move(bot), {}, AdBehaviour::Fill);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    ASSERT_TRUE(RunUntil([&] { return Perfect().perfectCount == 2; }));
    // Taken just before the break, so the comparison below shows whether the break itself added a
    // haptic.
    const size_t heavy = Haptics("heavy_impact", 0, run->Now());
    ASSERT_TRUE(RunUntil([&] { return Perfect().perfectCount == 0; }, 10));
    const engine::Text* text = Perfect().perfectText.Get();
    const std::vector<std::string>& remarks = Perfect().notPerfectTextList;
    // Which remark of the list is shown is left open; it just has to be one of them.
    EXPECT_NE(std::find(remarks.begin(), remarks.end(), text->GetText()), remarks.end()) << text->GetText();
    EXPECT_EQ(text->GetColor().r, 1.0f);
    EXPECT_LT(text->GetColor().g, 0.7f) << "red, on its way to transparent orange";
    EXPECT_EQ(Haptics("heavy_impact", 0, run->Now()), heavy) << "no haptic on a break";
    Seconds(PerfectManager::kMeterSeconds + 0.05);
    EXPECT_FLOAT_EQ(Perfect().perfectMeter->Value(), Perfect().playerPlatformCount - 1.0f) << "the meter back at its top";

    // A new streak after the break (a counter whose kind the racer already has gives none), then
    // the sixth counter passed without a switch.
    ASSERT_TRUE(RunUntil([&] { return Perfect().perfectCount > 0; }, 20));
    // Copied, because text points at the live label. Together with the counts below it is taken at
    // the first perfect of the new streak, so a further perfect before the reset would fail the
    // checks.
    const std::string shown = text->GetText();
    EXPECT_EQ(shown.rfind("Perfect x", 0), 0u) << shown;
    const size_t heavyBefore = Haptics("heavy_impact", 0, run->Now());
    const size_t resetsBefore = Count("VehicleSetSpeedMultiple");
    ASSERT_TRUE(RunUntil([&] { return Perfect().perfectCount == 0; }, 20));
    EXPECT_EQ(text->GetText(), shown) << "a silent reset writes no remark";
    EXPECT_EQ(Haptics("heavy_impact", 0, run->Now()), heavyBefore);
    EXPECT_FALSE(Perfect().perfectStay) << "the reset comes once the racer has left the counter";
    const std::vector<std::string> last = Events([](const test::TraceEntry& e) { return e.name == "VehicleSetSpeedMultiple"; });
    ASSERT_EQ(Count("VehicleSetSpeedMultiple"), resetsBefore + 1);
    // The entry looks like Name(value), so the part after the bracket is parsed, and stof stops at
    // the closing one.
    EXPECT_FLOAT_EQ(std::stof(last.back().substr(last.back().find('(') + 1)), 1.0f) << "back to plain speed";
}

TEST_F(PanelPaths, AStreakOfThreeAtTheWinSpendsThreeSegmentsAndPaysTheBaseTimesFour) {
    auto bot = std::make_unique<CounterBot>();
    // With 8 counters, 6, 7 and 8 are taken correctly and 1 to 5 late. A late switch still puts
    // the racer in the best kind, so it can win without carrying a streak into the last three.
    bot->plan = [](int index, int total) { return index > total - 3 ? AtCounter::Right : AtCounter::Late; };
    Play(2, std::move(bot), {}, AdBehaviour::Fill);
    run->Run();
    const SimLevel& level = run->Summary().levels.at(0);
    ASSERT_EQ(level.result, "win");
    EXPECT_EQ(level.perfects, 3);
    // The end sequence takes the streak down one segment at a time and then reports once that it
    // is finished.
    EXPECT_EQ(Count("PerfectManagerPerfectReduce"), 3u);
    EXPECT_EQ(Count("PerfectManagerPerfectlyDone"), 1u);
    EXPECT_EQ(level.multiplier, 4);
    EXPECT_EQ(level.reward, 4 * kBase);
    EXPECT_EQ(level.coinsPaid, 4 * kBase);
}

TEST_F(PanelPaths, TheNeedleStoppedOnAZoneBoundaryPaysThatZone) {
    // The sign does not matter: 2.5 and -2.5 both pay 5. A boundary belongs to the better zone, as
    // 2.51 already pays 4.
    for (auto [angle, multiplier] : {std::pair{2.5f, 5}, {-2.5f, 5}, {2.51f, 4}, {7.85f, 4}, {13.3f, 3}, {-17.0f, 2}}) {
        SCOPED_TRACE(angle);
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        Play(1, "perfect", {WinChoice::Needle, LoseChoice::GiveUp, 0}, AdBehaviour::Fill);
        // The bot stops the needle; before the ad pays, it is set on the boundary.
        ASSERT_TRUE(RunUntil([&] { return View().WinShown() && !Win().loop; }, 60));
        // Overwrites the angle the bot stopped at. The payout follows the angle at the time the ad
        // pays, so the zone in the plan has no say.
        Win().rotZ = angle;
        run->Run();
        const SimLevel& level = run->Summary().levels.at(0);
        EXPECT_EQ(level.coinsPaid, multiplier * level.reward);
        run.reset();
    }
}

TEST_F(PanelPaths, AGrantedClaimCountsUpInASecondSavesAndRaisesWinGameOnePointOneSecondsAfter) {
    Play(1, "perfect", {WinChoice::Needle, LoseChoice::GiveUp, 3}, AdBehaviour::Fill);
    ASSERT_TRUE(RunUntil([&] { return View().WinShown() && !Win().loop; }, 60));
    // The offer panel switching off marks the grant, and the times below are measured from it.
    ASSERT_TRUE(RunUntil([&] { return !Win().multiRevenuePanel->ActiveSelf(); }, 3));
    const double grantedAt = run->Now();
    const int reward = Win().earnedCoin;
    // The full sum is on disk at once, while the label is still counting up.
    EXPECT_EQ(StoredCoins().back(), 3 * reward) << "saved at the grant";
    std::vector<std::pair<double, int>> shown;
    // The limit of 3 s ends the loop if WinGame does not come; the assertion after it then reports
    // that.
    while (Count("WinGame") == 0 && run->Now() < grantedAt + 3) {
        shown.emplace_back(run->Now() - grantedAt, std::stoi(Win().youEarnedCoinText->GetText()));
        run->Frame();
    }
    ASSERT_EQ(Count("WinGame"), 1u);
    double winAt = 0;
    for (const test::TraceEntry& e : Trace())
        if (e.name == "WinGame") winAt = e.time;
    // The small tolerance allows for time moving in whole frames.
    EXPECT_NEAR(winAt - grantedAt, GG_UI_WinPanel::kWinGameDelay, 0.02);
    int previous = reward;
    for (auto [t, coins] : shown) {
        EXPECT_GE(coins, previous) << t;
        previous = coins;
        // The gap between 0.95 and 1.05 leaves the frames around the end of the count unchecked,
        // as either value may show there.
        if (t < 0.95) {
            EXPECT_LT(coins, 3 * reward) << t;
        }
        if (t > 1.05) {
            EXPECT_EQ(coins, 3 * reward) << t;
        }
    }
    run->Run();
    EXPECT_EQ(run->Summary().levels.at(0).coinsPaid, 3 * reward);
}

TEST_F(PanelPaths, TheDoublingOffersCoinsComeAfterWinGameAndAreSavedAsTheSceneGoes) {
    Play(1, "perfect", {WinChoice::Double, LoseChoice::GiveUp, 0}, AdBehaviour::Fill);
    run->Run();
    const int reward = run->Summary().levels.at(0).reward;
    // With a reward of 0 the two saves compared below would look the same.
    ASSERT_GT(reward, 0);
    // The game flow saves at WinGame (still without the coins), then leaving the scene saves them.
    const std::vector<int> stored = StoredCoins();
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[stored.size() - 2], 0);
    EXPECT_EQ(stored.back(), 2 * reward);
    EXPECT_EQ(engine::Preferences::Current().GetInt("isCalledRescueScreen", 0), 1)
        << "the doubling uses up the next level's rescue";
}

TEST_F(PanelPaths, TheRescueCountsDownWaitsForAGiveUpAndItsGateDropsASecondTapWithinTwoSeconds) {
    // HandsOff presses nothing, so each tap in this test is made through the view and its return
    // value tells whether it was accepted.
    Play(1, std::make_unique<test::HandsOff>(), {}, AdBehaviour::NoFill);
    ASSERT_TRUE(RunUntil([&] { return View().WaitingForTap(); }));
    ASSERT_TRUE(View().TapStart());
    ASSERT_TRUE(RunUntil([&] { return View().LoseShown(); }, 120));
    EXPECT_TRUE(View().RescueOffered());
    Seconds(GG_UI_LosePanel::kCountdownSeconds + 0.1);
    EXPECT_FALSE(View().RescueOffered()) << "the countdown leaves the button inert";
    EXPECT_TRUE(View().LoseShown()) << "and gives up nothing by itself";
    EXPECT_EQ(Count("LoseGame"), 0u);
    EXPECT_FALSE(View().PressContinue());
    EXPECT_TRUE(View().GiveUp());
    // The event is looked for one frame after the tap.
    Frames(1);
    EXPECT_EQ(Count("LoseGame"), 1u);

    // The restarted level: no ad, so the offer ends at the tap, and the gate holds the give-up.
    ASSERT_TRUE(RunUntil([&] { return View().WaitingForTap(); }));
    ASSERT_TRUE(View().TapStart());
    ASSERT_TRUE(RunUntil([&] { return View().LoseShown(); }, 120));
    // The tap itself is accepted; that there is no ad shows on the next frame.
    ASSERT_TRUE(View().PressContinue());
    Frames(1);
    EXPECT_FALSE(View().RescueOffered()) << "no ad ends the offer at once";
    EXPECT_FLOAT_EQ(Lose().timeBar->FillAmount(), 0.0f);
    Seconds(1.2);
    EXPECT_FALSE(View().GiveUp()) << "inside the 2 s gate";
    // Completes the gate: 1.2 s plus the remaining 0.8 s, and the single frame run after the tap
    // carries the clock past the full 2 s.
    Seconds(GG_UI_LosePanel::kInputGateSeconds - 1.2);
    EXPECT_TRUE(View().GiveUp());
    Frames(1);
    // Count covers the whole run, so the give-up of the first race is included.
    EXPECT_EQ(Count("LoseGame"), 2u);
}

TEST_F(PanelPaths, AContinuedRaceIsLevelRearmedAndCanBeWonAndASecondLossOffersOnlyTheRestart) {
    auto bot = std::make_unique<CounterBot>();
    bot->playFrom = 1;  // loses the first race on purpose, then plays perfectly
    // The run takes over the bot, so this plain pointer is good until run.reset() below.
    CounterBot* player = bot.get();
    Play(1, std::move(bot), {WinChoice::Plain, LoseChoice::Continue, 0}, AdBehaviour::Fill);
    ASSERT_TRUE(RunUntil([&] { return Count("ContinuousGame") == 1; }, 120));
    VehicleSystem* me = View().Player();
    VehicleSystem* enemy = View().Enemy();
    EXPECT_NEAR(me->GetTransform().Position().z, enemy->GetTransform().Position().z, 0.5f) << "both back level";
    // The finish has to be armed again, or the continued race could not be decided.
    EXPECT_TRUE(View().Level()->finishPlatform->IsArmedEnd());
    run->Run();
    const SimLevel& level = run->Summary().levels.at(0);
    EXPECT_EQ(player->rescues, 1);
    EXPECT_EQ(level.result, "win");
    EXPECT_EQ(level.continues, 1);
    EXPECT_EQ(level.coinsPaid, level.reward);
    EXPECT_EQ(Count("LevelManagerWin"), 1u);

    // A race lost after its rescue: the panel has only the restart.
    run.reset();
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    Play(1, "idle", {WinChoice::Plain, LoseChoice::Continue, 0}, AdBehaviour::Fill);
    // The second loss follows the rescue: the idle player loses, continues through the filled ad
    // and loses again.
    ASSERT_TRUE(RunUntil([&] { return Count("LevelManagerLose") == 2; }, 120));
    Frames(1);
    EXPECT_TRUE(View().LoseShown());
    EXPECT_FALSE(View().RescueOffered());
    EXPECT_TRUE(Lose().restartButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Lose().continueButton->GetGameObject().ActiveSelf());
    run->Run();
    // The plan still says Continue, but with no rescue on offer the bot ends the level without
    // asking for a second ad.
    EXPECT_EQ(AdsShown(), 1u);
}

}  // namespace
