/*
 * Checks how remote settings and A/B assignments reach the preferences, and what is kept when a
 * step fails. The remote tests raise the consent event by hand, let the controller start and
 * fetch, then compare stored keys and recorded analytics calls. The A/B tests draw variants from
 * weighted groups, where the stored name decides later lookups. Both kinds depend on the
 * preferences being emptied or having single keys removed between rounds, since a stored value
 * takes precedence over a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "platform/math/Random.h"
#include "services/remote/ABGroupManager.h"

namespace {

using Velmoran::ABGroup;
using Velmoran::ABGroupManager;
using Velmoran::FirebaseController;
using Velmoran::GDPR::ConsentInfo;
using Velmoran::GDPR::GdprConsentManager;

struct RemoteTest : test::PublisherFixture {
    FirebaseController* remote = nullptr;
    // The controller started by a settled consent, run until its fetch has been handled.
    void StartAndFetch() {
        remote = Add<FirebaseController>("FirebaseController");
        // Gives the controller its first run before the event is raised.
        Frames(1);
        // Raised directly with a default ConsentInfo, so these tests need neither a consent
        // manager nor its waiting time.
        GdprConsentManager::OnGdprConsentVerified.Raise(ConsentInfo());
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(RunUntil([&] { return remote->SDKInitialized; }));
        Seconds(1.5);
    }
    engine::Preferences& Prefs() { return engine::Preferences::Current(); }
};

// With nothing stored, the running version is written; an existing int_ad_delay marks an older
// install and gives "1.35"; a version already stored stays, as "0.0.7" does.
TEST_F(RemoteTest, TheFirstInstalledVersionIsWrittenOnceTellingOldInstallsApart) {
    const struct {
        bool hadAdDelay;
        const char* stored;  // null: none before
        std::string expected;
    } cases[] = {{false, nullptr, engine::Application::Version()}, {true, nullptr, "1.35"}, {true, "0.0.7", "0.0.7"}};
    for (const auto& c : cases) {
        Prefs().DeleteAll();
        // Reset first, because the assignment alone would build the new world while the old one is
        // still alive.
        world.reset();
        world = std::make_unique<engine::World>();
        // Without this the count of SetUserProperty below would include the earlier cases.
        Recorder().ClearCalls();
        if (c.hadAdDelay) Prefs().SetInt("int_ad_delay", 20);
        if (c.stored) Prefs().SetString("first_installed_version", c.stored);
        // The version must be written and reported even when no remote values arrive.
        Settings().remoteConfig.fetchSucceeds = false;
        StartAndFetch();
        EXPECT_EQ(Prefs().GetString("first_installed_version"), c.expected);
        const auto property = Calls("analytics", "SetUserProperty");
        ASSERT_EQ(property.size(), 1u);
        EXPECT_EQ(property[0]->ArgText("value"), c.expected);
    }
}

TEST_F(RemoteTest, RemoteValuesAreStoredAfterASuccessfulFetchAndDefaultsFillTheGaps) {
    Settings().remoteConfig.values = {{"int_ad_delay_android", 45}};
    StartAndFetch();
    // The remote key ends in _android, the stored one does not. The fallback of -1 tells a missing
    // key from a stored value.
    EXPECT_EQ(Prefs().GetInt("int_ad_delay", -1), 45);
    // The settings above give no value for this key, so 60 is the controller's default.
    EXPECT_EQ(Prefs().GetInt("app_open_ad_delay", -1), 60);
    double timeout = 0;
    ASSERT_TRUE(Calls("analytics", "SetSessionTimeout")[0]->Arg("seconds")->ToDouble(timeout));
    EXPECT_EQ(timeout, 30 * 60);
}

// Defaults are not written either: after a failed fetch both keys are still absent, not set to
// fallback numbers.
TEST_F(RemoteTest, AFailedFetchStoresNothing) {
    Settings().remoteConfig.values = {{"int_ad_delay_android", 45}};
    Settings().remoteConfig.fetchSucceeds = false;
    StartAndFetch();
    EXPECT_TRUE(remote->SDKInitialized) << "the service is up, only the fetch failed";
    EXPECT_FALSE(Prefs().HasKey("int_ad_delay"));
    EXPECT_FALSE(Prefs().HasKey("app_open_ad_delay"));
}

TEST_F(RemoteTest, AFailedDependencyCheckStartsNeitherService) {
    // Any wait for SDKInitialized would run to its limit here, so the test ticks a fixed 3 s
    // instead.
    Settings().analytics.dependencyStatus = 2;
    remote = Add<FirebaseController>("FirebaseController");
    Frames(1);
    GdprConsentManager::OnGdprConsentVerified.Raise(ConsentInfo());
    Seconds(3);
    EXPECT_FALSE(remote->SDKInitialized);
    EXPECT_EQ(remote->dependencyStatus, 2);
    EXPECT_EQ(Count("analytics", "SetDefaults"), 0u);
    // A level event sent to a controller that never became ready is dropped without a log call.
    remote->OnLevelStartedEvent(1);
    EXPECT_EQ(Count("analytics", "LogEvent"), 0u);
}

struct ABTest : test::PublisherFixture {
    ABGroupManager* manager = nullptr;
    void SetUp() override {
        // The base part creates the world that Add needs.
        PublisherFixture::SetUp();
        manager = Add<ABGroupManager>("ABGroupManager");
        // The weights 3, 0 and 1 add up to 4, so "slow" is due in 3 of 4 draws and "fast" in 1.
        // The second group has no positive weight at all, so nothing can be drawn from it.
        manager->abGroups = {ABGroup{"speed", {{"slow", 3, "0.8"}, {"none", 0, "-"}, {"fast", 1, "1.2"}}},
                             ABGroup{"empty", {{"a", 0, ""}, {"b", -2, ""}}}};
    }
};

TEST_F(ABTest, DrawsFollowTheWeightsAndTheFirstDrawIsKept) {
    // A fixed seed makes the draws, and so the measured share, the same on each run.
    engine::Random::Seed(7);
    int slow = 0, fast = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        // Without removing the stored name, the first draw would be returned 4000 times.
        engine::Preferences::Current().DeleteKey("AssignedGroup_speed");
        const Velmoran::ABVariant* v = manager->GetCurrentABVariant("speed");
        ASSERT_NE(v, nullptr);
        (v->variantName == "slow" ? slow : fast) += 1;
        ASSERT_NE(v->variantName, "none") << "a weight of 0 is never drawn";
    }
    // The standard deviation of the share is about 0.007 for 4000 draws, so 0.04 leaves nearly six
    // of them on either side.
    EXPECT_NEAR(static_cast<double>(slow) / kDraws, 0.75, 0.04);

    // The last pass of the loop left its draw stored, so this call returns that one. The variants
    // are compared by address, so abGroups must not change in between.
    const Velmoran::ABVariant* first = manager->GetCurrentABVariant("speed");
    EXPECT_EQ(engine::Preferences::Current().GetString("AssignedGroup_speed"), first->variantName);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(manager->GetCurrentABVariant("speed"), first);
}

TEST_F(ABTest, UnknownTestsStaleNamesAndGroupsWithoutWeightGiveNone) {
    EXPECT_EQ(manager->GetCurrentABVariant("Speed"), nullptr) << "names compare case-sensitively";
    // A stored name that matches no variant gives none and stays stored, so the player is not
    // moved to another group.
    engine::Preferences::Current().SetString("AssignedGroup_speed", "medium");
    EXPECT_EQ(manager->GetCurrentABVariant("speed"), nullptr);
    EXPECT_EQ(engine::Preferences::Current().GetString("AssignedGroup_speed"), "medium") << "no new draw";
    EXPECT_EQ(manager->GetCurrentABVariant("empty"), nullptr);
    EXPECT_FALSE(engine::Preferences::Current().HasKey("AssignedGroup_empty"));
}

TEST(ABGroupManager, ShuffleKeepsTheElementsAndLeavesShortListsAlone) {
    std::vector<int> empty, one{4}, many{1, 2, 3, 4, 5, 6, 7, 8};
    ABGroupManager::Shuffle(empty);
    ABGroupManager::Shuffle(one);
    ABGroupManager::Shuffle(many);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{4});
    // Sorting takes the random order out of the comparison, leaving only whether an element was
    // lost or doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
