#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/SaveManager.h"
#include "platform/storage/Preferences.h"
#include "sim/SimRun.h"

namespace {

/// A headless level whose start opens the review prompt: the bot closes it and races, as a
/// player who would rather race does, and the prompt asks again at the 21st play.
TEST(ReviewPromptRun, TheBotClosesThePromptAndPlaysTheLevel) {
    const char* content = std::getenv("RACER_CONTENT_DIR");
    ASSERT_NE(content, nullptr) << "RACER_CONTENT_DIR names the content folder";
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("racer-review-" + std::to_string(getpid()));
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    // The prompt opens only with the network.
    std::ofstream(profile / "services.json") << R"({"network": {"reachability": "local"}})";
    SimOptions options;
    options.contentDir = content;
    options.profile = profile;
    options.level = 1;
    options.player = "good";
    auto play = [&] {
        std::string error;
        std::unique_ptr<SimRun> run = SimRun::Create(options, error);
        EXPECT_TRUE(run && run->Start(error)) << error;
        if (!run) return SimSummary();
        run->Run();
        return run->Summary();
    };
    ASSERT_EQ(play().levels.front().result, "win");
    // Ten plays later, as far as the record knows.
    engine::Preferences::Open(profile);
    GameData data;
    SaveManager::Load(data);
    ASSERT_EQ(data.playGameCount, 1);
    data.playGameCount = 11;
    SaveManager::Save(data);
    engine::Preferences::CloseCurrent();

    const SimSummary summary = play();
    ASSERT_EQ(summary.levels.size(), 1u);
    EXPECT_EQ(summary.levels.front().result, "win") << "the prompt kept the level from starting";
    engine::Preferences::Open(profile);
    SaveManager::Load(data);
    EXPECT_EQ(data.playGameCount, 12);
    EXPECT_FALSE(data.requestReview) << "closing the prompt answers nothing";
    engine::Preferences::CloseCurrent();
    std::filesystem::remove_all(profile);
}

}  // namespace
