/*
 * Follows level events through the SDK manager to two services that become ready at different
 * times: the progression SDK and event analytics. Each test sends a start, completion or failure,
 * ticks the world, and compares what the recorder holds for each service as short text lines.
 * Starts that come too early are tried again, for level 1 without limit and for other levels after
 * 5 s, while completions and failures get a single try. The last tests cover loading a level scene
 * and the rule that one manager stays alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "platform/sdk/AppActivity.h"
#include "services/sdk/LevelName.h"

namespace {

using Velmoran::FirebaseController;
using Velmoran::SDKManager;

// The padding counts digits and not the sign, so -1 becomes "-0001" after the prefix "Level-".
// Longer numbers are not cut.
TEST(LevelName, FourDigitsAtLeast) {
    for (auto [index, name] : {std::pair{1, "Level-0001"}, {0, "Level-0000"}, {37, "Level-0037"}, {12345, "Level-12345"},
                               {-1, "Level--0001"}})
        EXPECT_EQ(Velmoran::LevelName(index), name) << index;
}

struct SdkManagerTest : test::PublisherFixture {
    // Progression events sent, as "status name".
    std::vector<std::string> Progression() const {
        std::vector<std::string> out;
        for (const auto* c : Calls("progression", "AddProgressionEvent"))
            out.push_back(c->ArgText("status") + " " + c->ArgText("progression"));
        return out;
    }
    // Event analytics level events, as "event name[ success]".
    std::vector<std::string> LevelEvents() const {
        std::vector<std::string> out;
        for (const auto* c : Calls("analytics", "LogEvent")) {
            // Each logged event read here must carry parameters with a level_name; success is
            // optional and appears on level ends.
            const engine::JsonValue* p = c->Arg("parameters");
            std::string line = c->ArgText("name") + " " + p->Find("level_name")->text;
            if (const engine::JsonValue* success = p->Find("success")) line += " " + success->text;
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(SdkManagerTest, StartCompletionAndFailureReachBothServicesOnceTheyAreReady) {
    test::PublisherScene scene = test::PublisherScene::Build();
    // The whole scene is needed here: its consent flow has to finish before the remote controller
    // starts its service.
    ASSERT_TRUE(RunUntil([&] { return scene.remote->SDKInitialized; }));
    scene.sdk->OnLevelStartedEvent(3);
    scene.sdk->OnLevelCompletedEvent(3);
    scene.sdk->OnLevelStartedEvent(4);
    scene.sdk->OnLevelFailEvent(4);
    EXPECT_EQ(Progression(), (std::vector<std::string>{"start Level-0003", "complete Level-0003", "start Level-0004",
                                                       "fail Level-0004"}));
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_start Level-0003", "level_end Level-0003 true",
                                                       "level_start Level-0004", "level_end Level-0004 false"}));
}

// The event analytics service is made ready by hand at `readyAt` seconds (never when negative);
// a level start comes at 0. Level 1 waits for it without limit, others for 5 s.
TEST_F(SdkManagerTest, ALevelStartBeforeTheEventServiceIsReadyIsRetriedThenKeptOrDropped) {
    // For level 5 the single retry comes at 5 s: ready at 3 s is sent at 5 s, and ready at 6 s is
    // too late and dropped. Level 1 is sent as soon as the service is ready, even after 20 s.
    const struct {
        int level;
        double readyAt;
        double sentBy;  // negative: never sent
    } cases[] = {{5, 3, 5}, {5, -1, -1}, {5, 6, -1}, {1, 20, 20}};
    for (const auto& c : cases) {
        world.reset();  // one world at a time: the newest alive is the current one
        world = std::make_unique<engine::World>();
        Recorder().ClearCalls();
        auto* sdk = Add<SDKManager>("SDKManager");
        auto* remote = Add<FirebaseController>("FirebaseController");
        // Runs the manager once, which starts the progression SDK, so only event analytics is
        // still missing when the level starts.
        Frames(1);
        sdk->OnLevelStartedEvent(c.level);
        EXPECT_EQ(Progression().size(), 1u) << "the progression SDK was ready: sent at once";
        // 25 s outlasts the latest case, and also gives a dropped event time to turn up wrongly.
        for (double t = 0; t < 25; t += kFrame) {
            // Set before the tick, so the manager can see the flag in that same frame.
            if (c.readyAt >= 0 && t >= c.readyAt) remote->SDKInitialized = true;
            world->Tick(kFrame);
            // Two frames of leeway, about 0.03 s, allow for the frame on which the wait began and
            // the one on which it ends.
            if (c.sentBy >= 0 && t < c.sentBy - 2 * kFrame) {
                ASSERT_TRUE(LevelEvents().empty()) << "level " << c.level << " sent early at " << t;
            }
        }
        const std::string expected = "level_start " + Velmoran::LevelName(c.level);
        EXPECT_EQ(LevelEvents(), c.sentBy >= 0 ? std::vector<std::string>{expected} : std::vector<std::string>{})
            << "level " << c.level << " ready at " << c.readyAt;
    }
}

TEST_F(SdkManagerTest, AProgressionStartBeforeTheSdkRunsWaitsForItForLevelOneAndFiveSecondsOtherwise) {
    // Level 1 goes out as soon as the SDK runs; level 2 looks again only after 5 s, although the
    // SDK is ready long before.
    for (auto [level, sentAfter] : {std::pair{1, 1.0 / 64}, {2, 5.0}}) {
        world.reset();  // one world at a time: the newest alive is the current one
        world = std::make_unique<engine::World>();
        Recorder().ClearCalls();
        auto* sdk = Add<SDKManager>("SDKManager");
        sdk->OnLevelStartedEvent(level);  // before its first run: not started yet
        // For level 1 this is zero frames; for level 2 it is 319, one short of 5 s. The two frames
        // below then cross the limit.
        Seconds(sentAfter - kFrame);
        EXPECT_TRUE(Progression().empty()) << level;
        Seconds(2 * kFrame);
        EXPECT_EQ(Progression(), std::vector<std::string>{"start " + Velmoran::LevelName(level)}) << level;
    }
}

TEST_F(SdkManagerTest, CompletionsAndFailuresAreNotRetried) {
    auto* sdk = Add<SDKManager>("SDKManager");
    auto* remote = Add<FirebaseController>("FirebaseController");
    Frames(1);
    sdk->OnLevelCompletedEvent(2);
    sdk->OnLevelFailEvent(2);
    // Ready only after both events were sent, so a retry, if there were one, would now succeed and
    // be seen.
    remote->SDKInitialized = true;
    // Longer than the 5 s after which a level start is tried again.
    Seconds(6);
    EXPECT_TRUE(LevelEvents().empty());
    // The progression SDK was ready and took both at once; only the event analytics copies were
    // lost.
    EXPECT_EQ(Progression().size(), 2u);
}

TEST_F(SdkManagerTest, TheLevelSceneIsLoadedOnALaterFrameAndTheManagerSurvivesIt) {
    int built = 0;
    world->RegisterScene("A Level 3", 3, [&] { ++built; });
    auto* sdk = Add<SDKManager>("SDKManager");
    Frames(1);
    sdk->LoadLevelWhenGameLoading("A Level 3");
    EXPECT_EQ(sdk->level, "A Level 3");
    // The call itself must not switch scenes; the change comes within the next two frames.
    EXPECT_NE(world->ActiveSceneName(), "A Level 3");
    Frames(2);
    EXPECT_EQ(world->ActiveSceneName(), "A Level 3");
    EXPECT_EQ(built, 1);
    // Loading replaces the active scene, yet the same manager must still be the instance.
    EXPECT_EQ(SDKManager::Instance, sdk);
}

TEST_F(SdkManagerTest, ALaterCopyDestroysItselfAndStartsNothing) {
    auto* first = Add<SDKManager>("SDKManager");
    auto* copy = Add<SDKManager>("SDKManager copy");
    // The copy destroys itself, after which the plain pointer must not be used; the Ref turns
    // false instead.
    engine::Ref<SDKManager> copyRef(copy);
    Frames(1);
    EXPECT_EQ(SDKManager::Instance, first);
    EXPECT_FALSE(copyRef);
    // The copy must not start the SDK a second time.
    EXPECT_EQ(Count("progression", "Initialize"), 1u);
    EXPECT_EQ(engine::AppActivity::SleepTimeout(), engine::AppActivity::kNeverSleep);
}

}  // namespace
