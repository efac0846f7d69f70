/*
 * Checks the order in which a StatedBehaviour leaves, enters and ticks its states. Recording
 * states append each hook call to a shared log, and the tests compare that log with the expected
 * sequence. Ticks need both a current state and the owner's matching flag, which a ticking state
 * switches on at entry and off at exit.
 */
#include <gtest/gtest.h>

#include "core/StatedBehaviour.h"
#include "platform/runtime/World.h"

namespace {

using Log = std::vector<std::string>;

class Owner : public StatedBehaviour {};

/// Records its hooks; optionally ticks on physics steps by its owner's flag, as the game's states do.
class Recording : public State {
public:
    Recording(Owner& owner, Log& log, std::string name, bool ticks = false)
        : State(owner.GetGameObject()), owner(owner), log(log), name(std::move(name)), ticks(ticks) {}
    void OnStateEnter() override {
        log.push_back(name + ".enter");
        if (ticks) owner.runFixedUpdate = true;
        // Moving next out leaves it empty, so entering this state again does not repeat the
        // transition.
        if (next) owner.SetState(std::move(next));
    }
    void OnStateExit() override {
        log.push_back(name + ".exit");
        if (ticks) owner.runFixedUpdate = false;
    }
    void TickFixed() override { log.push_back(name + ".tickFixed"); }
    void Tick() override { log.push_back(name + ".tick"); }

    // A plain reference, like log below: the owner and the log must both outlive the state.
    Owner& owner;
    Log& log;
    std::string name;
    bool ticks;
    std::shared_ptr<State> next;  // entered from inside this state's entry
};

struct StateMachine : ::testing::Test {
    // Declared before world and so destroyed after it, which keeps the log valid for a state that
    // lives until the world goes.
    Log log;
    engine::World world;
    Owner* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
};

TEST_F(StateMachine, TheOldStateExitsBeforeTheNewOneEnters) {
    auto a = std::make_shared<Recording>(*owner, log, "a");
    owner->SetState(a);
    owner->SetState(std::make_shared<Recording>(*owner, log, "b"));
    owner->SetState(owner->currentState);  // the same state again: exit, then entry
    owner->SetState(nullptr);
    EXPECT_EQ(log, (Log{"a.enter", "a.exit", "b.enter", "b.exit", "b.enter", "b.exit"}));
    EXPECT_EQ(owner->currentState, nullptr);
}

TEST_F(StateMachine, ATransitionInsideAnEntryCompletesFirst) {
    auto a = std::make_shared<Recording>(*owner, log, "a");
    // SetState is called again while a's entry is still running. The inner call must finish with b
    // current, and the outer one must not put a back.
    a->next = std::make_shared<Recording>(*owner, log, "b");
    owner->SetState(a);
    EXPECT_EQ(log, (Log{"a.enter", "a.exit", "b.enter"}));
    EXPECT_EQ(static_cast<Recording*>(owner->currentState.get())->name, "b");
}

TEST_F(StateMachine, TicksFollowTheirFlagsAndTheCurrentState) {
    world.GetTime().fixedStep = 1.0f / 64;
    owner->runFixedUpdate = true;
    // 1/32 s covers two physics steps of 1/64 s, so there were chances to dispatch with no state
    // present.
    world.Tick(1.0 / 32);  // flag on, no state: nothing to dispatch
    EXPECT_TRUE(log.empty());

    owner->runFixedUpdate = false;
    owner->SetState(std::make_shared<Recording>(*owner, log, "moving", true));
    world.Tick(1.0 / 64);
    EXPECT_EQ(log, (Log{"moving.enter", "moving.tickFixed"})) << "the frame tick stays off without runUpdate";

    // The next ticking state's entry sets the flag again after the old one's exit cleared it.
    log.clear();
    // Exit before entry matters here: in the opposite order the old state's exit would clear the
    // flag just set, and the new state would never tick.
    owner->SetState(std::make_shared<Recording>(*owner, log, "again", true));
    EXPECT_TRUE(owner->runFixedUpdate);
    owner->SetState(nullptr);
    // The last exit cleared the flag and no state is left, so this step adds nothing to the log.
    world.Tick(1.0 / 64);
    EXPECT_EQ(log, (Log{"moving.exit", "again.enter", "again.exit"}));
}

TEST_F(StateMachine, TheStateSeesItsOwnersNodeWhereverItMoves) {
    auto a = std::make_shared<Recording>(*owner, log, "a");
    owner->SetState(a);
    owner->SetPosition({0, 0, 42});
    // The addresses are compared, so the state refers to the owner's own transform and sees later
    // moves, not a copy from its creation.
    EXPECT_EQ(a->GetTransform(), &owner->GetTransform());
    EXPECT_FLOAT_EQ(a->GetTransform()->Position().z, 42.0f);
    world.Tick(0.02);
    EXPECT_EQ(owner->objName, "Owner");
}

}  // namespace
