// Which sounds a real level plays, and when: through the recording of the silent output, with the
// real content and scene builder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Preferences.h"
#include "scenario/LevelRun.h"
#include "sound/SoundSwitches.h"

namespace {

using engine::PlayedSound;

struct LevelSounds : test::LevelRun {
    /// Plays the level to its end; a win takes the multiplier's ad (which pays), so the coins count up.
    void Play(int level, const std::string& player) {
        SimOptions options;
        options.contentDir = test::GameContentDir();
        options.profile = profile;
        options.level = level;
        options.levelLoop = level;
        options.keepTrace = true;
        options.panels.win = WinChoice::Needle;
        options.ads = AdBehaviour::Fill;
        std::string error;
        std::unique_ptr<RaceBot> bot = MakeRaceBot(player, 1, error);
        ASSERT_TRUE(bot) << error;
        run = SimRun::Create(options, std::move(bot), error);
        ASSERT_TRUE(run) << error;
        ASSERT_TRUE(run->Start(error)) << error;
        run->Audio()->System().SetRecording(true);
        for (int i = 0; i < 60 * 40 && run->Decided() == 0; ++i) run->Frame();
        ASSERT_EQ(run->Decided(), 1);
        // After a win, the ad that multiplies the reward, and the coins counting up.
        for (int i = 0; i < 60 * 60 && run->Summary().levels.front().result == "win" && !View().RewardTaken(); ++i)
            run->Frame();
        Frames(72);  // the count-up takes a second; the next level loads a little later
    }
    const std::vector<PlayedSound>& Played() const { return run->Audio()->System().Played(); }
    std::vector<const PlayedSound*> Named(const std::string& name) const {
        std::vector<const PlayedSound*> out;
        for (const PlayedSound& p : Played())
            if (p.name == name) out.push_back(&p);
        return out;
    }
    /// The engine sounds started for the player's racer (full level, centred) or the opponent's.
    std::vector<const PlayedSound*> Engines(bool player) const {
        std::vector<const PlayedSound*> out;
        for (const PlayedSound& p : Played())
            if (p.name.starts_with("engine.") && (p.gain == 1.0f && p.pan == 0.0f) == player) out.push_back(&p);
        return out;
    }
    /// Game times of this bus event in the trace.
    std::vector<double> EventTimes(const std::string& name) const {
        std::vector<double> out;
        for (const test::TraceEntry& e : Trace())
            if (e.kind == "event" && e.name == name) out.push_back(e.time);
        return out;
    }
    std::string Names() const {
        std::string text;
        for (const PlayedSound& p : Played()) text += p.name + "@" + std::to_string(p.at) + " ";
        return text;
    }
};

TEST_F(LevelSounds, APerfectRunOfLevelOnePlaysItsStartSwitchesPerfectsSplashesAndWin) {
    Play(1, "perfect");
    ASSERT_FALSE(Played().empty());
    EXPECT_EQ(Played().front().name, "music") << Names();

    // The race start: both engines of their start kinds, the opponent's quieter and to one side.
    const double start = EventTimes("VehicleStartRace").at(0);
    const std::vector<const PlayedSound*> mine = Engines(true), theirs = Engines(false);
    ASSERT_FALSE(mine.empty()) << Names();
    ASSERT_FALSE(theirs.empty()) << Names();
    EXPECT_EQ(mine[0]->name, "engine.Motorcycle");
    EXPECT_NEAR(mine[0]->at, start, 0.05);
    EXPECT_NEAR(theirs[0]->at, start, 0.05);
    EXPECT_NE(theirs[0]->pan, 0.0f);
    EXPECT_LT(theirs[0]->gain, 0.6f);

    // Each press of a selection button clicks with its change of kind, and the player's engine
    // becomes the new kind's at once. (The start kind's change and the finish's are nobody's press.)
    const std::vector<double> switches = EventTimes("VehicleChange");
    const std::vector<const PlayedSound*> clicks = Named("click");
    ASSERT_EQ(clicks.size(), 3u) << Names();  // the perfect player's three switches on level 1
    for (const PlayedSound* click : clicks) {
        auto near = [&](double t, double within) { return std::fabs(t - click->at) < within; };
        EXPECT_TRUE(std::any_of(switches.begin(), switches.end(), [&](double t) { return near(t, 0.02); }))
            << click->at;
        auto engineThen =
            std::find_if(mine.begin(), mine.end(), [&](const PlayedSound* p) { return near(p->at, 0.05); });
        ASSERT_NE(engineThen, mine.end()) << click->at;
        ASSERT_NE(engineThen, mine.begin()) << click->at;
        EXPECT_NE((*engineThen)->name, (*(engineThen - 1))->name);
    }

    // Every perfect chimes at its moment, a whole tone higher each time in a row.
    const std::vector<double> perfects = EventTimes("PerfectManagerAdd");
    const std::vector<const PlayedSound*> chimes = Named("perfect");
    ASSERT_EQ(chimes.size(), perfects.size());
    ASSERT_GE(chimes.size(), 2u);
    for (size_t i = 0; i < chimes.size(); ++i) {
        EXPECT_NEAR(chimes[i]->at, perfects[i], 0.02) << i;
        EXPECT_NEAR(chimes[i]->pitch, std::exp2(2.0f * static_cast<float>(i) / 12.0f), 1e-4) << i;
    }
    EXPECT_TRUE(Named("wrong").empty()) << Names();
    EXPECT_FALSE(Named("splash").empty()) << Names();

    // The win: its jingle at the decision, then the coins ticking as they count up.
    const std::vector<const PlayedSound*> wins = Named("win");
    ASSERT_EQ(wins.size(), 1u) << Names();
    EXPECT_NEAR(wins[0]->at, EventTimes("LevelManagerWin").at(0), 0.02);
    EXPECT_TRUE(Named("lose").empty());
    const std::vector<const PlayedSound*> coins = Named("coin");
    ASSERT_GE(coins.size(), 3u) << Names();
    EXPECT_GT(coins.front()->at, wins[0]->at);
    for (size_t i = 1; i < coins.size(); ++i) EXPECT_GE(coins[i]->at - coins[i - 1]->at, 0.07 - 1e-6);
    // The engines were let go with the win: only the music is left running.
    EXPECT_EQ(run->Audio()->System().GetMixer().ActiveVoices(), 1) << Names();
}

TEST_F(LevelSounds, ARacerLeftInTheWaterSplashesFallsAndLoses) {
    Play(1, "idle");
    const std::vector<const PlayedSound*> splashes = Named("splash"), falls = Named("fall"), loses = Named("lose");
    ASSERT_EQ(falls.size(), 1u) << Names();
    ASSERT_EQ(loses.size(), 1u) << Names();
    ASSERT_FALSE(splashes.empty()) << Names();
    EXPECT_LT(splashes.front()->at, falls[0]->at);
    EXPECT_NEAR(loses[0]->at, EventTimes("LevelManagerLose").at(0), 0.02);
    EXPECT_NEAR(falls[0]->at, loses[0]->at, 0.02);
    EXPECT_TRUE(Named("click").empty()) << Names();  // nobody pressed anything
    EXPECT_TRUE(Named("win").empty());
}

TEST_F(LevelSounds, TheTappingHandTicksWhileItPointsAtTheButton) {
    Play(1, "taught");
    const std::vector<const PlayedSound*> ticks = Named("tick");
    ASSERT_FALSE(ticks.empty()) << "the hand showed on level 1 without a sound: " << Names();
    // One tick per swell of the hand (every 0.6 real seconds, 0.12 game seconds in the slow
    // motion), never one per frame and none on the frame the hand appears.
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GT(ticks[i]->at - ticks[i - 1]->at, 0.1) << Names();
}

TEST_F(LevelSounds, TheSwitchesAreRememberedAndSilenceTheirBusAtOnce) {
    Start(1, 1, "idle");
    EXPECT_TRUE(SoundSwitches::IsSoundOn());
    EXPECT_TRUE(SoundSwitches::IsMusicOn());
    Frames(10);
    EXPECT_GT(run->Audio()->Offline().Peak(), 0.0f);  // the music has begun
    SoundSwitches::SetMusicOn(false);
    SoundSwitches::SetSoundOn(false);
    run.reset();

    // A new run on the same profile starts silent: both switches were kept.
    Start(1, 1, "idle");
    EXPECT_FALSE(SoundSwitches::IsMusicOn());
    EXPECT_FALSE(SoundSwitches::IsSoundOn());
    EXPECT_EQ(engine::Preferences::Current().GetInt(SoundSwitches::kMusicKey), SoundSwitches::kOff);
    Frames(120);  // the start screen's music and the race's engines, unheard
    EXPECT_EQ(run->Audio()->Offline().Peak(), 0.0f);
    SoundSwitches::SetMusicOn(true);
    EXPECT_TRUE(SoundSwitches::IsMusicOn());
    Frames(60);
    EXPECT_GT(run->Audio()->Offline().Peak(), 0.0f);
}

TEST_F(LevelSounds, AStreakBrokenByAWrongSwitchSoundsItsRemark) {
    // Level 2: the SUV for the rocks in time (a perfect), then the boat for the asphalt (wrong).
    const std::filesystem::path script = profile / "wrong.txt";
    std::ofstream(script) << "at 0.5 start\nat 0.98 SUV\nat 4.17 SpeedBoat\n";
    Play(2, "script:" + script.string());
    const std::vector<double> perfects = EventTimes("PerfectManagerAdd"), clears = EventTimes("PerfectManagerClear");
    // A remark for each clear that broke a streak, and only for those.
    std::vector<double> broken;
    for (double clear : clears) {
        const double lastClear = broken.empty() ? -1.0 : broken.back();
        if (std::any_of(perfects.begin(), perfects.end(), [&](double p) { return p < clear && p > lastClear; }))
            broken.push_back(clear);
    }
    ASSERT_EQ(broken.size(), 1u) << "the script no longer breaks a streak on level 2";
    const std::vector<const PlayedSound*> remarks = Named("wrong");
    ASSERT_EQ(remarks.size(), broken.size()) << Names();
    for (size_t i = 0; i < remarks.size(); ++i) EXPECT_NEAR(remarks[i]->at, broken[i], 0.02) << i;
}

TEST_F(LevelSounds, TheMixFallsSilentWhileTheGameIsPausedAndHoldsItsPlace) {
    Start(1, 1, "good");
    Frames(120);  // in the race: music and both engines
    engine::OfflineOutput& out = run->Audio()->Offline();
    ASSERT_GT(out.LastPeak(), 0.0f);
    const int voices = run->Audio()->System().GetMixer().ActiveVoices();
    engine::Time::SetTimeScale(0.0f);
    Frames(3);  // the fade out
    for (int i = 0; i < 30; ++i) {
        run->Frame();
        EXPECT_EQ(out.LastPeak(), 0.0f) << i;
    }
    EXPECT_EQ(run->Audio()->System().GetMixer().ActiveVoices(), voices);
    engine::Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_GT(out.LastPeak(), 0.0f);
}

TEST_F(LevelSounds, EachChangeOfPauseAndTimeScaleReachesTheMix) {
    Start(1, 1, "good");
    Frames(120);
    const engine::Mixer& mixer = run->Audio()->System().GetMixer();
    // Pausing twice in a row, resuming at another pace, and back: each frame's mix follows.
    for (const float scale : {0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0.0f, 1.0f}) {
        engine::Time::SetTimeScale(scale);
        Frames(2);
        EXPECT_EQ(mixer.Paused(), scale <= 0.0f) << scale;
        if (scale > 0.0f) {
            EXPECT_EQ(mixer.TimeScale(), scale);
        }
    }
}

}  // namespace
