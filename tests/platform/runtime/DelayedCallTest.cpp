/*
 * Checks delayed calls made with Invoke: when they run, what stops them, and where they fall in a
 * frame. Claimer's methods note their calls, and test::Run moves the world by a number of equal
 * ticks, so due times can be counted in ticks.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "support/Probe.h"

using namespace engine;

namespace {

class Claimer : public Behaviour {
public:
    std::vector<float> calls;
    void ClaimSolve() { calls.push_back(Time::GameTime()); }
    void Other() { calls.push_back(-1); }
    std::vector<std::string> order;
    void First() { order.push_back("first"); }
    void Second() { order.push_back("second"); }

protected:
    void OnFrame() override { order.push_back("frame"); }
};

TEST(DelayedCall, SurvivesDeactivationAndRunsOnTheGameClock) {
    World world;
    auto* c = GameObject::Create("panel")->AddComponent<Claimer>();
    c->Invoke(&Claimer::ClaimSolve, 1.3f);
    EXPECT_TRUE(c->IsInvoking(&Claimer::ClaimSolve));
    EXPECT_FALSE(c->IsInvoking(&Claimer::Other));
    test::Run(world, 25, 0.02);  // 0.5 s
    c->GetGameObject().SetActive(false);
    // 25 + 39 ticks of 0.02 make 1.28, one tick short of the 1.3 second delay. The object stays
    // inactive from here on, yet the call still comes.
    test::Run(world, 39, 0.02);  // 1.28 s
    EXPECT_TRUE(c->calls.empty());
    EXPECT_TRUE(c->IsInvoking(&Claimer::ClaimSolve));
    test::Run(world, 1, 0.02);
    ASSERT_EQ(c->calls.size(), 1u);
    EXPECT_NEAR(c->calls[0], 1.3f, 1e-4f);
    EXPECT_FALSE(c->IsInvoking(&Claimer::ClaimSolve));
}

TEST(DelayedCall, CancelAndDestroyStopIt) {
    World world;
    auto* c = GameObject::Create("a")->AddComponent<Claimer>();
    c->Invoke(&Claimer::ClaimSolve, 0.1f);
    // Due at the same time as the cancelled call, this one shows that cancelling goes by method
    // and not by object.
    c->Invoke(&Claimer::Other, 0.1f);
    c->CancelInvoke(&Claimer::ClaimSolve);
    auto* d = GameObject::Create("b")->AddComponent<Claimer>();
    d->Invoke(&Claimer::ClaimSolve, 0.1f);
    Destroy(&d->GetGameObject());
    test::Run(world, 10, 0.02);
    EXPECT_EQ(c->calls, (std::vector<float>{-1}));
}

TEST(DelayedCall, ZeroDelayRunsNextUpdateBeforeFrameCallbacksInSchedulingOrder) {
    World world;
    auto* c = GameObject::Create("a")->AddComponent<Claimer>();
    c->Invoke(&Claimer::Second, 0.0f);
    // A negative delay counts as 0, so this does not overtake the call scheduled before it.
    c->Invoke(&Claimer::First, -5.0f);
    world.Tick(0.02);
    EXPECT_EQ(c->order, (std::vector<std::string>{"second", "first", "frame"}));
}

}  // namespace
