/*
 * Checks coroutine sequences owned by behaviours: when they start, which clock or condition
 * resumes them, in what order, and what ends them. StartSequence runs a body at once up to its
 * first wait, and later steps happen inside the frames that test::Run drives. The behaviours
 * therefore record counts or log entries around their waits, and the tests compare these with the
 * frames run. Entries that carry a frame number start from 0, which is the time before the first
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/World.h"
#include "support/Probe.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    int frames = 0;
    SequenceHandle handle;

    // Has no end of its own: it goes on until its handle is stopped or its object is deactivated
    // or destroyed, which is what the tests look for.
    Sequence CountFrames() {
        for (;;) {
            ++frames;
            co_await NextFrame();
        }
    }
};

TEST(Sequence, DeactivatingTheObjectEndsItButDisablingTheBehaviourDoesNot) {
    World world;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    c->handle = c->StartSequence(c->CountFrames());
    test::Run(world, 2);
    EXPECT_EQ(c->frames, 3);  // once at the start, then once per frame

    c->SetEnabled(false);
    test::Run(world, 3);
    EXPECT_EQ(c->frames, 6) << "a disabled behaviour's sequence keeps running";
    EXPECT_TRUE(c->handle.IsRunning());

    // Three frames pass while the object is inactive and three more after it is active again. The
    // count stays at 6 through both, so activation does not bring the sequence back.
    c->GetGameObject().SetActive(false);
    test::Run(world, 3);
    c->GetGameObject().SetActive(true);
    c->SetEnabled(true);
    test::Run(world, 3);
    EXPECT_EQ(c->frames, 6) << "deactivation ended it for good";
    EXPECT_FALSE(c->handle.IsRunning());
}

TEST(Sequence, CannotStartOnAnInactiveObject) {
    World world;
    GameObject* o = GameObject::Create("c");
    auto* c = o->AddComponent<Counter>();
    o->SetActive(false);
    // A handle comes back even here, but the body is not entered: the count, which goes up before
    // the first wait, stays 0.
    SequenceHandle h = c->StartSequence(c->CountFrames());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(c->frames, 0);
}

class Waiter : public Behaviour {
public:
    std::vector<std::string> log;
    bool flag = false;

    Sequence Seconds(float s) {
        co_await WaitSeconds(s);
        log.push_back("game " + std::to_string(Time::FrameCount()));
    }
    Sequence RealSeconds(float s) {
        co_await WaitRealSeconds(s);
        log.push_back("real " + std::to_string(Time::FrameCount()));
    }
    Sequence Until() {
        auto ready = [this] { return flag; };
        // A named local lives in the coroutine's frame, so the predicate is still there during the
        // wait. The lambda captures this and so reads the current value of flag each time it is
        // called.
        std::function<bool()> predicate = ready;
        co_await WaitUntil(predicate);
        log.push_back("until " + std::to_string(Time::FrameCount()));
    }
    // The name is taken by value, which puts a copy in the coroutine's frame; it can then be read
    // after the wait even if the caller's string is gone.
    Sequence Child(std::string name) {
        log.push_back(name + " begins");
        co_await NextFrame();
        log.push_back(name + " ends");
    }
    // Finishes without waiting, so a parent that awaits it goes on at once, in the same frame.
    Sequence Instant(std::string name) {
        log.push_back(name);
        co_return;
    }
    Sequence Parent() {
        co_await Instant("instant 1");
        co_await Instant("instant 2");
        co_await Child("child");
        log.push_back("parent after child");
    }
};

TEST(Sequence, WaitsResumeOnTheirClock) {
    World world;
    world.GetTime().timeScale = 0.0f;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartSequence(w->Seconds(0.1f));
    w->StartSequence(w->RealSeconds(0.1f));
    w->StartSequence(w->Until());
    // A frame lasts 0.02 s, so 0.1 s of real time is up in frame 5. The stopped game clock and the
    // unset flag hold back the other two sequences.
    test::Run(world, 10, 1.0 / 50);  // 0.2 s of real time with the game clock frozen
    EXPECT_EQ(w->log, (std::vector<std::string>{"real 5"}));

    world.GetTime().timeScale = 1.0f;
    w->flag = true;
    // These are frames 11 to 15. The predicate holds in the first of them, while the game clock,
    // moving only now, needs all five to reach 0.1 s.
    test::Run(world, 5, 1.0 / 50);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real 5", "until 11", "game 15"}));
}

TEST(Sequence, AwaitingChildrenRunsThemInlineAndResumesTheParent) {
    World world;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartSequence(w->Parent());
    EXPECT_EQ(w->log, (std::vector<std::string>{"instant 1", "instant 2", "child begins"}));
    // The child's last step and the rest of the parent share this one frame; a parent resumed a
    // frame later would leave "child ends" as the last entry.
    test::Run(world, 1);
    EXPECT_EQ(w->log.back(), "parent after child");
    EXPECT_EQ(w->RunningSequenceCount(), 0u);
}

class SelfStopper : public Behaviour {
public:
    std::vector<std::string> log;
    Sequence Run() {
        log.push_back("before");
        GetGameObject().SetActive(false);  // stops this very sequence...
        log.push_back("after, still running to the next wait");
        co_await NextFrame();
        log.push_back("never");
    }
};

TEST(Sequence, StoppedWhileRunningItEndsAtItsNextWait) {
    World world;
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->StartSequence(s->Run());
    // Activated again before any frame runs, so the missing "never" shows that the stop holds, not
    // merely that an inactive object is passed over.
    s->GetGameObject().SetActive(true);
    test::Run(world, 3);
    EXPECT_EQ(s->log, (std::vector<std::string>{"before", "after, still running to the next wait"}));
    EXPECT_EQ(s->RunningSequenceCount(), 0u);
}

TEST(Sequence, ManyChildrenThatFinishAtOnceKeepTheStackFlat) {
    struct Deep : Behaviour {
        int count = 0;
        Sequence Leaf() {
            ++count;
            co_return;
        }
        Sequence Loop(int n) {
            for (int i = 0; i < n; ++i) co_await Leaf();
        }
    };
    World world;
    auto* d = GameObject::Create("d")->AddComponent<Deep>();
    // No child waits, so all 100000 run inside this one call. If each finished child resumed its
    // parent through a nested call, the stack would grow with the count.
    d->StartSequence(d->Loop(100000));
    EXPECT_EQ(d->count, 100000);
}

TEST(Sequence, DestroyingTheOwnerEndsItsWaitsSafely) {
    World world;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    SequenceHandle h = c->StartSequence(c->CountFrames());
    Destroy(&c->GetGameObject());
    test::Run(world, 3);
    EXPECT_FALSE(h.IsRunning());
    h.Stop();  // harmless once the owner is gone
}

// Sequences of several behaviours resume in the order their waits began; one resumed first may
// stop or start others in the same phase, and must leave the rest of the phase intact.
class Ticker : public Behaviour {
public:
    // Shared by all tickers of the test, so its entries show the order across behaviours. It must
    // be set before Tick runs.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // Stopped, or started, from this ticker's sequence when it first resumes.
    SequenceHandle* stopOnResume = nullptr;
    Ticker* startOnResume = nullptr;
    SequenceHandle handle;

    // Logs before each wait, so Tick(4) started at frame 0 logs in frames 0 to 3 and ends when it
    // is resumed in frame 4.
    Sequence Tick(int times) {
        for (int i = 0; i < times; ++i) {
            log->push_back(name + std::to_string(Time::FrameCount()));
            // i is 1 on the pass after the first wait. The handle is reached through a pointer and
            // read only now, so the pointer can be set before the other sequence has started.
            if (i == 1 && stopOnResume) stopOnResume->Stop();
            if (i == 1 && startOnResume) startOnResume->handle = startOnResume->StartSequence(startOnResume->Tick(2));
            co_await NextFrame();
        }
    }
};

TEST(Sequence, WaitsStoppedOrStartedWhileAPhaseResumesLeaveTheRestInOrder) {
    World world;
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* t = GameObject::Create(name)->AddComponent<Ticker>();
        t->log = &log;
        t->name = name;
        return t;
    };
    Ticker* a = make("a");
    Ticker* b = make("b");
    Ticker* c = make("c");
    Ticker* late = make("late");
    a->stopOnResume = &b->handle;  // b waits behind a in the same phase
    c->startOnResume = late;       // late's first wait begins inside the phase
    a->handle = a->StartSequence(a->Tick(4));
    b->handle = b->StartSequence(b->Tick(4));
    c->handle = c->StartSequence(c->Tick(4));
    // In frame 1, a stops b before b's turn, so no "b1" appears. The wait that late begins in that
    // frame is not resumed until frame 2. Frame 4 logs nothing: a and c leave their loops there.
    test::Run(world, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "c0",     // started before the first frame
                                             "a1", "c1", "late1",  // a stopped b; late runs up to its wait
                                             "a2", "late2", "c2",  // late's wait began before c's
                                             "a3", "c3"}));
    EXPECT_FALSE(b->handle.IsRunning());
    EXPECT_FALSE(late->handle.IsRunning());
    EXPECT_FALSE(a->handle.IsRunning());
}

class Logger : public Behaviour {
public:
    std::vector<int>* log = nullptr;
    Sequence LogEachFrame(int id) {
        for (;;) {
            log->push_back(id);
            co_await NextFrame();
        }
    }
};

TEST(Sequence, MoreWaitsThanTheQueuesFirstRoomResumeOnceEachInOrderAndStopCleanly) {
    World world;
    std::vector<int> log;
    auto* logger = GameObject::Create("logger")->AddComponent<Logger>();
    logger->log = &log;
    constexpr int kCount = 700;  // the queues grow twice, at the start and again inside a round
    std::vector<SequenceHandle> handles;
    for (int i = 0; i < kCount; ++i) handles.push_back(logger->StartSequence(logger->LogEachFrame(i)));
    std::vector<int> all(kCount);
    for (int i = 0; i < kCount; ++i) all[i] = i;
    EXPECT_EQ(log, all);
    for (int frame = 0; frame < 3; ++frame) {
        // Clearing before each frame lets the comparison catch an id resumed twice as well as one
        // missed or out of order.
        log.clear();
        test::Run(world, 1);
        EXPECT_EQ(log, all) << "frame " << frame;
    }
    // Stopping every third leaves the others in order, in entries of the grown queue.
    std::vector<int> kept;
    // Stops 0, 3, up to 699, which is 234 sequences, and keeps 466, beginning with 1, 2, 4, 5.
    for (int i = 0; i < kCount; ++i)
        if (i % 3 == 0)
            handles[i].Stop();
        else
            kept.push_back(i);
    for (int frame = 0; frame < 2; ++frame) {
        log.clear();
        test::Run(world, 1);
        EXPECT_EQ(log, kept) << "frame " << frame;
    }
    EXPECT_EQ(logger->RunningSequenceCount(), kept.size());
}

}  // namespace
