#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "sim/RaceBot.h"
#include "sim/SimRun.h"

namespace test {

/// Presses nothing: the test drives the game itself.
class Hands : public RaceBot {
public:
    void Frame(const RaceView&, double) override {}
};

/// The game headless on a fresh profile of its own, pressed by nothing, the profile removed
/// afterwards.
struct IdleGame : ::testing::Test {
    std::filesystem::path profile;
    std::unique_ptr<SimRun> run;

    /// Starts the game from `options` (the content folder and the profile are filled in) on a
    /// profile named after `name`, holding `servicesJson` as its services.json when given.
    void Start(const std::string& name, SimOptions options, std::string_view servicesJson = {}) {
        const char* content = std::getenv("RACER_CONTENT_DIR");
        ASSERT_NE(content, nullptr) << "RACER_CONTENT_DIR names the content folder";
        profile = std::filesystem::temp_directory_path() / ("racer-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        if (!servicesJson.empty()) std::ofstream(profile / "services.json") << servicesJson;
        options.contentDir = content;
        options.profile = profile;
        std::string error;
        run = SimRun::Create(options, std::make_unique<Hands>(), error);
        ASSERT_TRUE(run) << error;
        ASSERT_TRUE(run->Start(error)) << error;
    }
    void TearDown() override {
        run.reset();
        if (!profile.empty()) std::filesystem::remove_all(profile);
    }
};

}  // namespace test
