#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/HapticsLibrary.h"
#include "platform/sdk/NetworkStatusSource.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;

struct ProfileFixture : ::testing::Test {
    fs::path profile = fs::temp_directory_path() / ("racer-services-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(profile);
        fs::create_directories(profile);
    }
    void TearDown() override {
        // Services and preferences are global, so each test takes them down again, before the
        // folder with their files is deleted.
        engine::Services::Uninstall();
        engine::Preferences::CloseCurrent();
        fs::remove_all(profile);
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(profile / "services.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(ProfileFixture, TheProfilesSettingsDriveTheStandInsAndTheirCallsLandInItsLog) {
    // With a load time of 0 the failure is due on the first tick after the load, and it must carry
    // the code given here.
    std::ofstream(profile / "services.json") << R"({"ads":{"fill":false,"loadSeconds":0,"loadErrorCode":204},
                                                   "network":{"reachability":"local"}})";
    engine::Preferences::OpenInMemory();
    engine::Services::InstallLocal(profile);
    engine::World world;
    engine::AdMediationSdk& ads = engine::Services::Ads();
    int failedWith = 0;
    ads.rewardedLoadFailed.Add([&](const std::string&, const engine::AdErrorInfo& e) { failedWith = e.code; });
    ads.SetSdkKey(engine::AccountSettings::AdSdkKey());
    ads.InitializeSdk();
    for (int i = 0; i < 20; ++i) world.Tick(1.0 / 60);
    ads.LoadRewardedAd(engine::AccountSettings::RewardedAdUnitId());
    world.Tick(1.0 / 60);
    EXPECT_EQ(failedWith, 204);

    const std::vector<std::string> lines = Lines();
    // The load asked the network stand-in whether the device is online: its first answer is logged.
    ASSERT_EQ(lines.size(), 4u);
    // In order: SetSdkKey, InitializeSdk, LoadRewardedAd, then the network's answer.
    EXPECT_NE(lines[0].find(R"("service":"ads","call":"SetSdkKey")"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("service":"ads","call":"LoadRewardedAd")"), std::string::npos);
    EXPECT_NE(lines[3].find(R"("service":"network","call":"Reachability","args":{"answer":"local")"), std::string::npos);
    // The key and the unit id were both passed to calls above, so they would show here if they
    // were written as given.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(engine::AccountSettings::AdSdkKey()), std::string::npos);
        EXPECT_EQ(line.find(engine::AccountSettings::RewardedAdUnitId()), std::string::npos);
    }

    // A tester cuts the network by editing the file while the game runs.
    EXPECT_EQ(engine::Services::Network().Reachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    std::ofstream(profile / "services.json") << R"({"network":{"reachability":"none"}})";
    fs::last_write_time(profile / "services.json", fs::last_write_time(profile / "services.json") + std::chrono::seconds(1));
    engine::Services::Local()->settings->Refresh();
    EXPECT_EQ(engine::Services::Network().Reachability(), engine::NetworkReachability::NotReachable);
}

TEST_F(ProfileFixture, WithNothingInstalledTheLocalStandInsOfTheOpenProfileAreUsed) {
    engine::Preferences::Open(profile);
    // Leaves nothing installed, so the Haptics call below has to set up the local services itself,
    // in the folder of the open preferences.
    engine::Services::Uninstall();
    engine::Services::Haptics().PlayPreset(engine::HapticPreset::Success);
    ASSERT_NE(engine::Services::Local(), nullptr);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("preset":"success")"), std::string::npos);
}

}  // namespace
