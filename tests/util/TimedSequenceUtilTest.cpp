/*
 * Checks that waits count real time, so they finish while the game's time scale is zero, and that
 * a delayed callback fires once. A small component runs the sequences, which move on as the world
 * ticks. A separate test asks the Android helper about apps that are not installed.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "util/AndroidUtils.h"
#include "util/TimedSequenceUtil.h"

namespace {

using Velmoran::Utils::TimedSequenceUtil;

class Runner : public engine::Behaviour {
public:
    int done = 0;
    engine::Sequence Wait(float seconds) {
        co_await TimedSequenceUtil::WaitForRealSeconds(seconds);
        ++done;
    }
};

TEST(TimedSequenceUtil, RealSecondsPassWhileTheGameIsFrozen) {
    engine::World world;
    engine::Time::SetTimeScale(0);
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    runner->StartSequence(runner->Wait(1));
    // 63 ticks make 0.984375 s; the 64th reaches exactly 1 s.
    for (int i = 0; i < 63; ++i) world.Tick(1.0 / 64);
    EXPECT_EQ(runner->done, 0);
    world.Tick(1.0 / 64);
    EXPECT_EQ(runner->done, 1);
}

TEST(TimedSequenceUtil, NoTimeFinishesAtTheFirstStepAndAnEventIsInvokedOnceAfterItsWait) {
    engine::World world;
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    runner->StartSequence(runner->Wait(0));
    runner->StartSequence(runner->Wait(-2));
    // No tick has run yet, so a wait of zero or less ends inside StartSequence itself.
    EXPECT_EQ(runner->done, 2);

    int invoked = 0;
    runner->StartSequence(TimedSequenceUtil::InvokeEventAfterSeconds(0.5f, [&] { ++invoked; }));
    // 31 ticks are 0.484 s, one short of the wait. The 40 that follow run well past it, to show
    // that the callback does not repeat.
    for (int i = 0; i < 31; ++i) world.Tick(1.0 / 64);
    EXPECT_EQ(invoked, 0);
    for (int i = 0; i < 40; ++i) world.Tick(1.0 / 64);
    EXPECT_EQ(invoked, 1);
}

TEST(AndroidUtils, AnAppThatIsNotInstalledIsReportedAsSuch) {
    EXPECT_FALSE(Velmoran::Utils::AndroidUtils::CheckIfAppInstalled("com.racer.not.installed.anywhere"));
    EXPECT_FALSE(Velmoran::Utils::AndroidUtils::CheckIfAppInstalled("../../etc/passwd"));
}

}  // namespace
