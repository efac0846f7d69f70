/*
 * Checks which callbacks run, and in what order, when objects and behaviours are switched on and
 * off or moved under an inactive parent. Probes write "object.event" entries to a log, which is
 * cleared after the setup so that just the step under test is compared. The log is declared before
 * the World so that it outlives the probes.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "support/Probe.h"

using namespace engine;
using test::Probe;

namespace {

using Log = std::vector<std::string>;

TEST(Activation, DeactivatingAParentDisablesChildrenFirstAndKeepsTheirOwnFlags) {
    Log log;
    World world;
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", &p->GetTransform());
    p->AddComponent<Probe>(log);
    c->AddComponent<Probe>(log);
    log.clear();

    p->SetActive(false);
    EXPECT_EQ(log, (Log{"C.disabled", "P.disabled"}));
    // Only the state in the hierarchy follows the parent; the child's own flag stays set, which is
    // why activating the parent alone brings both back.
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());

    log.clear();
    p->SetActive(true);
    EXPECT_EQ(log, (Log{"P.enabled", "C.enabled"}));
    log.clear();
    p->SetActive(true);
    EXPECT_TRUE(log.empty()) << "activating an active object runs nothing";
}

TEST(Activation, AComponentOnAnInactiveObjectIsCreatedOnlyWhenFirstActivated) {
    Log log;
    World world;
    GameObject* o = GameObject::Create("O");
    o->SetActive(false);
    o->AddComponent<Probe>(log);
    test::Run(world, 2);
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    // Created and enabled come from SetActive itself; the other entries come from this one frame.
    test::Run(world, 1);
    EXPECT_EQ(log, (Log{"O.created", "O.enabled", "O.first-run", "O.fixed", "O.frame", "O.after-frame"}));
}

TEST(Activation, ADisabledBehaviourStartsWhenFirstEnabled) {
    Log log;
    World world;
    auto* probe = GameObject::Create("O")->AddComponent<Probe>(log);
    probe->SetEnabled(false);
    log.clear();
    test::Run(world, 2);
    EXPECT_TRUE(log.empty()) << "a behaviour disabled before its first frame does not start";
    probe->SetEnabled(true);
    // A step of 1 s is far longer than the 1/60 s frame, so no "O.fixed" entry appears among the
    // expected ones.
    world.GetTime().fixedStep = 1.0f;
    world.Tick(1.0 / 60);
    EXPECT_EQ(log, (Log{"O.enabled", "O.first-run", "O.frame", "O.after-frame"}));
}

TEST(Activation, ReparentingUnderAnInactiveParentDisables) {
    Log log;
    World world;
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* o = GameObject::Create("O");
    o->AddComponent<Probe>(log);
    log.clear();
    o->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_EQ(log, (Log{"O.disabled"}));
    EXPECT_FALSE(o->ActiveInHierarchy());
}

}  // namespace
