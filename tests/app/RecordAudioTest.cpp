#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Play.h"
#include "sim/RaceBot.h"
#include "sim/SimRun.h"

namespace {

uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

/// Level 1 played in the real window (offscreen, muted) by the perfect player with
/// --record-audio: the file is a WAV of the game's mix in game time, whose envelope rises from
/// silence on the start screen and is loudest in the race.
TEST(RecordAudio, TheWindowWritesTheMixOfARealLevelAsAWav) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* content = std::getenv("RACER_CONTENT_DIR");
    ASSERT_NE(content, nullptr) << "RACER_CONTENT_DIR names the content folder";
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("racer-audio-" + std::to_string(getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    SimSummary summary;
    PlayOptions play;
    play.contentDir = content;
    play.profile = work / "profile";
    play.size = "180x320";
    play.mute = true;
    play.recordAudio = work / "level.wav";
    play.hands = [] {
        std::string error;
        return MakeRaceBot("perfect", 1, error);
    };
    play.closeAfterLevels = 1;
    play.summary = &summary;
    if (RunPlay(play) != 0 || summary.levels.empty()) GTEST_SKIP() << "no window could be had";
    ASSERT_EQ(summary.levels.front().result, "win");

    std::ifstream in(play.recordAudio, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(work);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Le(bytes, 22, 2), 2u);       // stereo
    EXPECT_EQ(Le(bytes, 24, 4), 48000u);   // rate
    EXPECT_EQ(Le(bytes, 34, 2), 16u);      // bits
    const uint32_t data = Le(bytes, 40, 4);
    ASSERT_EQ(data, bytes.size() - 44);    // the sizes are up to date
    EXPECT_EQ(Le(bytes, 4, 4), data + 36);

    // RMS of each 50 ms of the left channel.
    const size_t frames = data / 4;
    EXPECT_GT(static_cast<double>(frames) / 48000.0, summary.levels.front().raceTime);
    std::vector<double> envelope;
    for (size_t start = 0; start + 2400 <= frames; start += 2400) {
        double sum = 0;
        for (size_t i = start; i < start + 2400; ++i) {
            const double s = static_cast<int16_t>(Le(bytes, 44 + 4 * i, 2)) / 32768.0;
            sum += s * s;
        }
        envelope.push_back(std::sqrt(sum / 2400));
    }
    ASSERT_GT(envelope.size(), 40u);
    // The music fades in from silence: no click at the first sample.
    EXPECT_LT(std::abs(static_cast<int16_t>(Le(bytes, 44, 2))), 50);
    EXPECT_LT(envelope[0], envelope[10]);
    // The race (engines and music, chimes and splashes) is louder than the start screen's music.
    const double startScreen = *std::max_element(envelope.begin() + 10, envelope.begin() + 12);
    const double race = *std::max_element(envelope.end() - 60, envelope.end());
    EXPECT_GT(race, startScreen * 1.2);
}

}  // namespace
