/*
 * Checks the order of phases within one Tick, how many physics steps a frame gets, how the clocks
 * differ, and which World is current. Behaviours and systems record when they are called, and the
 * tests compare those records after chosen frame lengths. The order shown is first run, physics
 * steps, frame callbacks, resumed sequences, then the after-frame callbacks. Several tests rely on
 * an effect coming later in this order, or only with the next frame.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "support/Probe.h"

using namespace engine;
using test::Probe;

namespace {

class SequenceProbe : public Probe {
public:
    using Probe::Probe;

protected:
    void OnStart() override {
        Probe::OnStart();
        // The sequence runs up to its first co_await inside this call, which is why "A" directly
        // follows "first-run" in the log.
        StartSequence(LogAroundAFrame());
    }
    Sequence LogAroundAFrame() {
        Record("A");
        co_await NextFrame();
        Record("B");
    }
};

TEST(FrameLoop, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> log;  // outlives the world, which logs its teardown
    World world;
    // Steps and frames are powers of two, which floating point holds exactly, so 1/32 gives two
    // steps of 1/64 with no rounding.
    world.GetTime().fixedStep = 1.0f / 64;
    GameObject::Create("p")->AddComponent<SequenceProbe>(log, false);
    log.clear();  // created and enabled happen at once

    world.Tick(1.0 / 32);
    EXPECT_EQ(log, (std::vector<std::string>{"first-run", "A", "fixed", "fixed", "frame", "after-frame"}));
    log.clear();
    world.Tick(1.0 / 32);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "fixed", "frame", "B", "after-frame"}));
}

class StepCounter : public Behaviour {
public:
    int steps = 0;
    float readFrameTime = -1;

protected:
    void OnPhysicsStep() override {
        ++steps;
        // Inside a physics step the frame time reads as the fixed step, not as the length of the
        // frame.
        readFrameTime = Time::FrameTime();
    }
};

TEST(FrameLoop, PhysicsStepsPerFrameFollowTheAccumulator) {
    struct Case {
        float fixedStep;
        std::vector<double> frames;
        float timeScale;
        std::vector<int> expected;
    };
    // Steps are the capped frame time times the scale, divided by the fixed step and rounded down.
    // The hitch gives 1/3 * 64 = 21.3, so 21 steps; slow motion gives 1/32 * 0.25 = 1/128, which
    // is 2 steps of 1/256.
    const std::vector<Case> cases = {
        {1.0f / 64, {1.0 / 32, 1.0 / 32}, 1.0f, {2, 2}},
        {1.0f / 64, {3.0 / 64}, 1.0f, {3}},
        {1.0f / 64, {1.0}, 1.0f, {21}},  // a hitch is capped at 1/3 s
        {1.0f / 64, {1.0 / 32}, 0.0f, {0}},
        {1.0f / 256, {1.0 / 32}, 0.25f, {2}},  // slow motion with a matching step
        {0.0f, {1.0 / 32}, 1.0f, {0}},         // a step of 0 runs no physics
    };
    for (const Case& c : cases) {
        World world;
        world.GetTime().fixedStep = c.fixedStep;
        world.GetTime().timeScale = c.timeScale;
        auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            counter->steps = 0;
            world.Tick(c.frames[i]);
            EXPECT_EQ(counter->steps, c.expected[i]) << "step " << c.fixedStep << " frame " << i;
        }
        // With no step run, readFrameTime still holds its starting value of -1 and says nothing.
        if (counter->steps > 0) {
            EXPECT_FLOAT_EQ(counter->readFrameTime, c.fixedStep) << "frame time inside a physics step";
        }
    }
}

class ScaleSetter : public Behaviour {
public:
    std::vector<float> seen;

protected:
    void OnStart() override { StartSequence(Watch()); }
    void OnFrame() override {
        // The waiting sequence resumes after the frame callbacks, so in this same frame it reads
        // the time after the scale was set.
        if (Time::FrameCount() == 2) Time::SetTimeScale(0.2f);
    }
    Sequence Watch() {
        for (;;) {
            co_await NextFrame();
            seen.push_back(Time::FrameTime());
        }
    }
};

TEST(FrameLoop, TimeScaleSetInAFrameActsFromTheNextFrame) {
    World world;
    auto* s = GameObject::Create("s")->AddComponent<ScaleSetter>();
    test::Run(world, 3, 0.05);
    // Three ticks give two entries, because the first only starts the sequence and leaves it
    // waiting.
    ASSERT_EQ(s->seen.size(), 2u);
    EXPECT_FLOAT_EQ(s->seen[0], 0.05f);  // frame 2: set during its frame callbacks, still 1×
    // From the next frame the new scale counts: 0.05 * 0.2 = 0.01.
    EXPECT_FLOAT_EQ(s->seen[1], 0.01f);
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f) << "a negative scale is ignored";
}

TEST(FrameLoop, ClocksDifferUnderTimeScaleAndCap) {
    World world;
    world.GetTime().timeScale = 0.5f;
    // One long frame separates the clocks: real time takes the full 1 second, unscaled time is
    // capped at 1/3, and game time is half of that, 1/6.
    world.Tick(1.0);
    EXPECT_FLOAT_EQ(Time::RealTimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.0f / 3);
    EXPECT_FLOAT_EQ(Time::GameTime(), 1.0f / 6);
    EXPECT_EQ(Time::FrameCount(), 1u);
}

TEST(FrameLoop, ABehaviourCreatedInAFrameStartsThatFrameAndRunsTheNext) {
    std::vector<std::string> log;
    struct Spawner : Behaviour {
        std::vector<std::string>* log;
        explicit Spawner(std::vector<std::string>& l) : log(&l) {}
        void OnFrame() override {
            // Spawning in the first frame alone keeps the second frame's log down to the child's
            // own callbacks.
            if (Time::FrameCount() != 1) return;
            GameObject::Create("child")->AddComponent<Probe>(*log);
            log->push_back("instantiate returned");
        }
    };
    World world;
    GameObject::Create("spawner")->AddComponent<Spawner>(log);
    world.Tick(1.0 / 60);
    // Created and enabled run inside AddComponent, before it returns. The first run follows in the
    // same frame, but the frame callback waits for the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"child.created", "child.enabled", "instantiate returned",
                                             "child.first-run", "child.after-frame"}));
    log.clear();
    world.GetTime().fixedStep = 1.0f;  // keep physics out of the second frame
    world.Tick(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"child.frame", "child.after-frame"}));
}

}  // namespace

namespace {

TEST(World, TheNewestLiveWorldIsCurrentWhateverOrderTheyDieIn) {
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    auto third = std::make_unique<engine::World>();
    EXPECT_EQ(&engine::World::Current(), third.get());
    // Ending a world that is not the current one leaves the current one in place.
    second.reset();
    EXPECT_EQ(&engine::World::Current(), third.get());
    // Two worlds are gone by now, so the current one must fall back past the dead second to the
    // first.
    third.reset();
    EXPECT_EQ(&engine::World::Current(), first.get());
    first->Tick(0.02);  // its clocks and waits are live again
    EXPECT_EQ(engine::Time::FrameCount(), 1u);
    first.reset();
    EXPECT_EQ(engine::World::CurrentOrNull(), nullptr);
}

}  // namespace

namespace {

struct LateSystem : engine::WorldSystem {
    int frames = 0;
    void Frame() override { ++frames; }
};

/// Creates the world's LateSystem the first time it runs inside a physics step, as the first
/// tween of a world started from a trigger callback does.
struct EarlySystem : engine::WorldSystem {
    // The test fills this in after the system is made, and it has to be set before the first Tick.
    engine::World* world = nullptr;
    void PhysicsStep(float) override { world->GetOrAddSystem<LateSystem>(); }
    void Frame() override {
        for (int i = 0; i < 16; ++i) world->GetOrAddSystem<LateSystem>();  // more growth mid-walk is harmless
    }
};

TEST(World, ASystemCreatedWhileSystemsRunJoinsFromTheNextPhase) {
    engine::World world;
    world.GetOrAddSystem<EarlySystem>().world = &world;
    world.Tick(0.02);
    ASSERT_NE(world.FindSystem<LateSystem>(), nullptr);
    // Exactly 1 also shows that the repeated GetOrAddSystem calls neither replaced the system nor
    // made it run twice.
    EXPECT_EQ(world.FindSystem<LateSystem>()->frames, 1) << "made in the physics step, it runs in the frame phase";
}

}  // namespace
