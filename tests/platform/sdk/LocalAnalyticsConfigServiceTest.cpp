/*
 * Checks LocalAnalyticsConfigService, which answers dependency checks, serves remote values and
 * records analytics events. A value passes through three stages: a default, a fetched value that
 * waits, and an active value after Activate. The settings store plays the remote side, and each
 * asynchronous answer needs a tick of the World. Events are read back from the recorder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/World.h"
#include "platform/sdk/LocalAnalyticsConfigService.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/storage/Preferences.h"

namespace {

struct RemoteFixture : ::testing::Test {
    engine::World world;
    engine::ServiceContext context{std::make_shared<engine::ServiceRecorder>(),
                                   std::make_shared<engine::ServiceSettingsStore>()};
    std::unique_ptr<engine::LocalAnalyticsConfigService> service;

    void SetUp() override {
        // Preferences held in memory start empty for each test and leave no file behind; TearDown
        // closes them again.
        engine::Preferences::OpenInMemory();
        // The event test reads the calls back, so the recorder has to keep them.
        context.recorder->SetKeepCalls(true);
        engine::ServiceSettings& s = context.settings->Edit();
        s.analytics.dependencySeconds = 0;
        s.remoteConfig.fetchSeconds = 0;
        // Differs from the default of 20 used below, so a reading shows which stage it came from.
        s.remoteConfig.values = {{"int_ad_delay_android", 45}};
        service = std::make_unique<engine::LocalAnalyticsConfigService>(context);
    }
    void TearDown() override { engine::Preferences::CloseCurrent(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
    }
    // Fetch, wait for its end, activate if it succeeded.
    engine::FetchInfo FetchAndActivate() {
        bool fetched = false;
        service->Fetch(3600, [&] { fetched = true; });
        Frames(1);
        EXPECT_TRUE(fetched);
        const engine::FetchInfo info = service->LastFetch();
        // A failed fetch is not activated, so the caller can check that the values active before
        // it are still served.
        if (info.status == engine::FetchStatus::Success) {
            service->Activate(nullptr);
            Frames(1);
        }
        return info;
    }
};

TEST_F(RemoteFixture, TheDependencyCheckAnswersOnALaterFrameWithTheSettingsStatus) {
    for (int status : {0, 2}) {
        context.settings->Edit().analytics.dependencyStatus = status;
        // Neither of the tested statuses is -1, so it stands for no answer yet.
        int answered = -1;
        service->CheckAndFixDependencies([&](int s) { answered = s; });
        EXPECT_EQ(answered, -1);
        Frames(1);
        EXPECT_EQ(answered, status);
    }
}

TEST_F(RemoteFixture, ValuesComeFromTheDefaultsUntilASuccessfulFetchIsActivated) {
    service->SetDefaults({{"int_ad_delay_android", 20}, {"app_open_ad_delay", 60}}, nullptr);
    EXPECT_EQ(service->GetInt64("int_ad_delay_android"), 20);
    // A key with neither a default nor a fetched value reads as 0, so callers cannot tell it from
    // a real 0.
    EXPECT_EQ(service->GetInt64("unknown"), 0);

    bool fetched = false;
    service->Fetch(3600, [&] { fetched = true; });
    EXPECT_EQ(service->LastFetch().status, engine::FetchStatus::Pending);
    Frames(1);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(service->LastFetch().status, engine::FetchStatus::Success);
    EXPECT_EQ(service->GetInt64("int_ad_delay_android"), 20) << "fetched values wait for activation";

    bool changed = false;
    service->Activate([&](bool c) { changed = c; });
    Frames(1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(service->GetInt64("int_ad_delay_android"), 45);
    EXPECT_EQ(service->GetInt64("app_open_ad_delay"), 60) << "a key the service does not hold keeps its default";
}

TEST_F(RemoteFixture, AFailedFetchKeepsTheActiveValuesAndSaysWhy) {
    FetchAndActivate();
    // The first fetch made 45 active. If the failing one let anything through, the last check
    // would read 99.
    context.settings->Edit().remoteConfig.values = {{"int_ad_delay_android", 99}};
    context.settings->Edit().remoteConfig.fetchSucceeds = false;
    context.settings->Edit().remoteConfig.failureReason = "throttled";
    const engine::FetchInfo info = FetchAndActivate();
    EXPECT_EQ(info.status, engine::FetchStatus::Failure);
    EXPECT_EQ(info.failureReason, engine::FetchFailureReason::Throttled);
    EXPECT_EQ(service->GetInt64("int_ad_delay_android"), 45);
}

TEST_F(RemoteFixture, EventsAreRecordedWithTheirParametersAndWhetherTheServiceCouldTakeThem) {
    // Logged before the dependency check has answered, so it is recorded but marked as not
    // accepted.
    service->LogEvent("early", {});
    context.settings->Edit().analytics.dependencyStatus = 0;
    service->CheckAndFixDependencies(nullptr);
    Frames(1);
    // Every one of these preferences is set before the second event, which must then carry the
    // debug mark.
    for (std::string_view key : engine::AnalyticsConfigService::kDebugPreferences)
        engine::Preferences::Current().SetString(key, "true");
    service->LogEvent("level_start", {{"level_name", std::string("Level-0001")}, {"value", 0.5}});
    const auto calls = context.recorder->CallsOf("analytics", "LogEvent");
    // Must hold before the calls are indexed, and shows that the refused event was kept as well.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0]->Arg("accepted")->boolean);
    EXPECT_TRUE(calls[1]->Arg("accepted")->boolean);
    EXPECT_TRUE(calls[1]->Arg("debug")->boolean);
    EXPECT_EQ(engine::WriteJson(*calls[1]->Arg("parameters")), R"({"level_name":"Level-0001","value":0.5})");
}

}  // namespace
