/*
 * Drives posted callbacks by ticking a World and checks when and in what order they run. Each test
 * makes its World first, lets the callbacks write to a local log or flag, and looks at that after
 * each tick. The last test goes through a LocalService subclass, whose callbacks also wait for a
 * tick but are tied to the life of the object that posted them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/sdk/ServicePump.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"

namespace {

using engine::ServicePump;

TEST(ServicePump, CallbacksArriveOnALaterFrameOnceTheirRealLatencyHasPassed) {
    engine::World world;
    std::vector<std::string> log;
    // A delay of 0 is due at once, yet it still waits for the next tick.
    ServicePump::Post(0, [&] { log.push_back("now"); });
    ServicePump::Post(0.05, [&] { log.push_back("later"); });
    EXPECT_TRUE(log.empty()) << "never inside the call that caused it";
    world.Tick(0.02);
    EXPECT_EQ(log, std::vector<std::string>{"now"});
    // Two ticks make 0.04 s, still short of the 0.05 s asked for.
    world.Tick(0.02);
    EXPECT_EQ(log, std::vector<std::string>{"now"});
    world.Tick(0.02);  // 0.06 s of real time
    EXPECT_EQ(log, (std::vector<std::string>{"now", "later"}));
}

TEST(ServicePump, RealTimeRunsWhileTheGameIsFrozen) {
    engine::World world;
    engine::Time::SetTimeScale(0);
    bool arrived = false;
    ServicePump::Post(0.1, [&] { arrived = true; });
    // Six ticks of 0.02 s make 0.12 s, past the 0.1 s delay although the time scale is 0.
    for (int i = 0; i < 6; ++i) world.Tick(0.02);
    EXPECT_TRUE(arrived);
}

TEST(ServicePump, DueCallbacksRunByDueTimeThenByPostingAndTheirOwnPostsWaitAFrame) {
    engine::World world;
    std::vector<std::string> log;
    ServicePump::Post(0.03, [&] { log.push_back("b"); });
    ServicePump::Post(0.01, [&] {
        log.push_back("a");
        ServicePump::Post(0, [&] { log.push_back("posted by a"); });
    });
    ServicePump::Post(0.03, [&] { log.push_back("c"); });
    // One tick makes all three due: a at 0.01 s goes first, then b and c, which share 0.03 s and
    // keep their posting order.
    world.Tick(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    world.Tick(0.01);
    EXPECT_EQ(log.back(), "posted by a");
}

// A stand-in posting through its base: replacing the stand-in drops what it still owed.
class Echo : public engine::LocalService {
public:
    using LocalService::LocalService;
    void Ping(std::vector<std::string>& log) {
        Record("Ping");
        // The log is captured by reference, so it must outlive the pending callback.
        Later(0, [&log] { log.push_back("pong"); });
    }
};

TEST(LocalService, CallbacksOfADestroyedStandInAreDropped) {
    engine::World world;
    engine::ServiceContext context{std::make_shared<engine::ServiceRecorder>(),
                                   std::make_shared<engine::ServiceSettingsStore>()};
    context.recorder->SetKeepCalls(true);
    std::vector<std::string> log;
    auto kept = std::make_unique<Echo>(context, "echo");
    auto dropped = std::make_unique<Echo>(context, "echo");
    kept->Ping(log);
    dropped->Ping(log);
    dropped.reset();
    world.Tick(0.02);
    EXPECT_EQ(log, std::vector<std::string>{"pong"});
    EXPECT_EQ(context.recorder->CallsOf("echo", "Ping").size(), 2u);
}

}  // namespace
