/*
 * Tests how the game freezes while there is no internet connection. A watcher checks the
 * platform's reachability about every tenth of a second and raises an event on a change; a blocker
 * reacts by showing a panel and setting the time scale and the physics step to zero, and later
 * restores them. Blocking starts once consent is settled, whether that happens before or after the
 * blocker is enabled. Consent state, time settings and the status event are shared statics, so the
 * order of calls in each test matters.
 */
#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "core/EventManager.h"
#include "platform/runtime/Time.h"
#include "services/network/NetworkController.h"

namespace {

using Common::NetworkController;
using Common::NoInternetController;
using Velmoran::GDPR::ConsentInfo;
using Velmoran::GDPR::GdprConsentManager;

// Counts physics steps, which stop while the game is frozen.
class StepCounter : public engine::Behaviour {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

struct NetworkTest : test::PublisherFixture {
    static constexpr float kStep = 1.0f / 50;
    StepCounter* counter = nullptr;

    void SetUp() override {
        PublisherFixture::SetUp();
        // A known step is set before each test, so that a restored value can be told from zero or
        // from a scaled one.
        engine::Time::SetFixedStep(kStep);
        counter = Add<StepCounter>("Counter");
    }
    void SetReachability(const char* value) { Settings().network.reachability = value; }
    // Both values must be zero; a time scale of zero with the step left alone does not count as
    // frozen.
    bool Frozen() const { return engine::Time::TimeScale() == 0 && engine::Time::FixedStep() == 0; }
};

TEST_F(NetworkTest, OfflineWhenConsentCompletesTheGameFreezesAtOnce) {
    SetReachability("none");
    test::PublisherScene scene = test::PublisherScene::Build();
    Seconds(0.5);
    EXPECT_FALSE(Frozen()) << "no blocking before consent is settled";
    ASSERT_TRUE(RunUntil([] { return GdprConsentManager::IsGDPRVerified; }));
    EXPECT_TRUE(scene.noInternetPanel->ActiveSelf());
    EXPECT_TRUE(Frozen());
    const int steps = counter->steps;
    Seconds(1);
    EXPECT_EQ(counter->steps, steps);
}

TEST_F(NetworkTest, LosingTheConnectionFreezesWithinATenthOfASecondAndRegainingItRestoresTheStep) {
    test::PublisherScene scene = test::PublisherScene::Build();
    ASSERT_TRUE(RunUntil([] { return GdprConsentManager::IsGDPRVerified; }));
    Seconds(1);
    ASSERT_FALSE(Frozen());
    EXPECT_FALSE(scene.noInternetPanel->ActiveSelf());

    SetReachability("none");
    // One check interval plus a frame is the longest the change may go unnoticed.
    Seconds(0.1 + kFrame);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(scene.noInternetPanel->ActiveSelf());
    Frames(1);  // the new time scale applies from the next frame on
    const int steps = counter->steps;
    Seconds(2);
    EXPECT_EQ(counter->steps, steps) << "no physics while offline";

    SetReachability("carrier");
    Seconds(0.1 + kFrame);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Time::FixedStep(), kStep);
    EXPECT_FALSE(scene.noInternetPanel->ActiveSelf());
    Seconds(1);
    // One second at 50 steps per second gives about 50; asking for more than 40 leaves room for
    // the frames around the change.
    EXPECT_GT(counter->steps, steps + 40);
}

TEST_F(NetworkTest, ASecondOfflineNoticeKeepsTheStepSavedByTheFirst) {
    auto* blocker = Add<NoInternetController>("NoInternetController");
    blocker->OnInternetStatusChanged(InternetStatus::NotReachable);
    // At this point the physics step is already 0. Saving it again would replace the stored 0.02,
    // and the return of the connection would restore a stopped physics.
    blocker->OnInternetStatusChanged(InternetStatus::NotReachable);
    blocker->OnInternetStatusChanged(InternetStatus::Reachable);
    EXPECT_EQ(engine::Time::FixedStep(), kStep);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(NetworkTest, AReachableAnswerWhileRunningLeavesTheTimeScaleOthersSet) {
    auto* blocker = Add<NoInternetController>("NoInternetController");
    engine::Time::SetTimeScale(0.2f);
    // This imitates slow motion set elsewhere: 0.02 s times 0.2 is a step of 0.004 s. As the
    // blocker has frozen nothing, it has nothing to restore and must leave both values.
    engine::Time::SetFixedStep(kStep * 0.2f);
    blocker->OnInternetStatusChanged(InternetStatus::Reachable);
    EXPECT_EQ(engine::Time::TimeScale(), 0.2f);
    EXPECT_EQ(engine::Time::FixedStep(), kStep * 0.2f);
}

TEST_F(NetworkTest, StatusLagsThePlatformByUpToOneCheckAndEachChangeIsRaisedOnce) {
    int raised = 0;
    struct Listener {
        int* count;
        void On(InternetStatus) { ++*count; }
    } listener{&raised};
    EventManager::InternetStatusChanged.Add(&listener, &Listener::On);
    NetworkController* watcher = NetworkController::Instance();
    Frames(1);
    SetReachability("none");
    // The static query asks the platform at once, while the watcher's own field keeps the result
    // of its last check.
    EXPECT_EQ(NetworkController::GetStatus(), InternetStatus::NotReachable);
    EXPECT_EQ(watcher->Status, InternetStatus::Reachable);
    Seconds(0.1 + kFrame);
    EXPECT_EQ(watcher->Status, InternetStatus::NotReachable);
    Seconds(1);
    // About ten more checks ran in that second without a change, so the count stays at 1.
    EXPECT_EQ(raised, 1);
    // The listener is a local object, so it must be removed before it goes out of scope.
    EventManager::InternetStatusChanged.Remove(&listener, &Listener::On);
}

TEST_F(NetworkTest, TheBlockerCreatesAWatcherWhenNoneExistsAndEnablingTwiceRunsOneLoop) {
    auto* blocker = Add<NoInternetController>("NoInternetController");
    // Consent is marked as settled first, so that the blocker starts at once and needs a watcher,
    // which this scene does not have yet.
    GdprConsentManager::IsGDPRVerified = true;
    blocker->Init();
    NetworkController* watcher = world->FindFirst<NetworkController>();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->GetGameObject().Name(), "Common.NetworkController");
    EXPECT_EQ(NetworkController::Instance(), watcher);
    for (int i = 0; i < 2; ++i) {
        watcher->SetEnabled(false);
        watcher->SetEnabled(true);
    }
    watcher->Init();
    // Two rounds of disabling and enabling and a further Init could each add a checking loop; one
    // must remain.
    EXPECT_EQ(watcher->RunningSequenceCount(), 1u);
}

TEST_F(NetworkTest, ABlockerEnabledAfterConsentWasSettledStartsAtOnce) {
    SetReachability("none");
    GdprConsentManager::OnGdprConsentVerified.Raise(ConsentInfo());  // nobody listens yet
    // The event has already passed when the blocker is added, so this flag is its one way to learn
    // of the consent. The freeze is checked without letting a frame run.
    GdprConsentManager::IsGDPRVerified = true;
    Add<NoInternetController>("NoInternetController");
    EXPECT_TRUE(Frozen());
}

}  // namespace
