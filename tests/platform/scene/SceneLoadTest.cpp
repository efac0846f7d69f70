/*
 * Checks what happens to objects at the end of their life: through a scene load, which waits for
 * the next frame, and through Destroy, which waits for the end of the frame or for a delay in game
 * time. Scenes are registered as build functions and requested by name or index. Probes log the
 * callbacks around each change, and Ref values taken beforehand show whether an object is gone.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "support/Probe.h"

using namespace engine;
using test::Probe;

namespace {

using Log = std::vector<std::string>;

class LoadOnFrame : public Probe {
public:
    LoadOnFrame(Log& log, std::string target) : Probe(log), target(std::move(target)) {}
    std::string target;

protected:
    // Replaces the probe's frame callback without recording, so no "Root.frame" entry is expected.
    // FrameCount is 2 in the second tick, which makes the request happen once.
    void OnFrame() override {
        if (Time::FrameCount() == 2) GetWorld().LoadScene(target);
    }
    void OnAfterFrame() override { Record("after-frame"); }
};

TEST(SceneLoad, TakesEffectNextFrameTearingTheOldSceneDownFirst) {
    Log log;
    World world;
    world.GetTime().fixedStep = 1.0f;  // no physics in these frames
    world.RegisterScene("Old", 0, [&] {
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<LoadOnFrame>(log, "New");
        GameObject::Create("Child", &root->GetTransform())->AddComponent<Probe>(log);
    });
    world.RegisterScene("New", 1, [&] {
        GameObject* a = GameObject::Create("A");
        a->AddComponent<Probe>(log);
        GameObject::Create("B", &a->GetTransform())->AddComponent<Probe>(log);
    });
    world.LoadScene("Old");
    world.Tick(1.0 / 60);
    EXPECT_EQ(world.ActiveSceneName(), "Old");
    log.clear();
    world.Tick(1.0 / 60);  // Root asks for the load in its frame callback
    // The old scene finishes the frame in which the load was requested: Child's frame callback and
    // both after-frame callbacks still run.
    EXPECT_EQ(log, (Log{"Child.frame", "Root.after-frame", "Child.after-frame"}));
    Ref<GameObject> oldRoot = world.FindObject("Root");
    ASSERT_TRUE(oldRoot);

    log.clear();
    world.Tick(1.0 / 60);
    // Disabling goes children first, destroying goes parents first, and all of it precedes the new
    // scene's first callback. The new objects then get their full first frame in this same tick.
    EXPECT_EQ(log, (Log{"Child.disabled", "Root.disabled", "Root.destroyed", "Child.destroyed", "A.created",
                        "A.enabled", "B.created", "B.enabled", "A.first-run", "B.first-run", "A.frame", "B.frame",
                        "A.after-frame", "B.after-frame"}));
    EXPECT_FALSE(oldRoot) << "a reference kept across the load reads null";
    EXPECT_EQ(world.ActiveSceneName(), "New");
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
}

TEST(SceneLoad, KeptObjectsSurviveWithoutCallbacksAndTheLastRequestWins) {
    Log log;
    World world;
    int builtB = 0, builtC = 0;
    world.RegisterScene("A", 0, [&] {
        GameObject* keeper = GameObject::Create("Keeper");
        keeper->AddComponent<Probe>(log);
        world.KeepAcrossLoads(*keeper);
        GameObject::Create("Temp");
    });
    world.RegisterScene("B", 1, [&] { ++builtB; });
    world.RegisterScene("C", 2, [&] { ++builtC; });
    world.LoadScene(0);
    world.Tick(0.02);
    log.clear();
    world.LoadScene("B");
    world.LoadScene(2);
    // A name that was never registered is refused, and the refusal leaves the earlier request for
    // scene 2 in place.
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    world.Tick(0.02);
    EXPECT_EQ(builtB, 0);
    EXPECT_EQ(builtC, 1);
    EXPECT_EQ(world.ActiveSceneName(), "C");
    EXPECT_NE(world.FindObject("Keeper"), nullptr);
    EXPECT_EQ(world.FindObject("Temp"), nullptr);
    EXPECT_EQ(FindFirst<Probe>(), world.FindObject("Keeper")->GetComponent<Probe>());
    // The entries allowed are "frame", "after-frame" and "fixed". One such as "Keeper.disabled" or
    // "Keeper.created" would mean that the load had touched the kept object.
    for (const std::string& entry : log) EXPECT_TRUE(entry.find("frame") != std::string::npos || entry == "Keeper.fixed") << entry;
}

TEST(Destroy, HappensAtTheEndOfTheFrameAndRefsReadNullAfter) {
    Log log;
    World world;
    world.GetTime().fixedStep = 1.0f;
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        void OnFrame() override {
            if (!victim) return;
            Destroy(victim);
            seenAfterDestroy = FindObject("Victim") != nullptr;
            // Cleared so that a later frame does not use a pointer to an object that is gone by
            // then.
            victim = nullptr;
        }
        bool seenAfterDestroy = false;
    };
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Probe>(log);
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    killer->victim = victim;
    Ref<GameObject> ref = victim;
    Ref<Probe> probeRef = victim->GetComponent<Probe>();
    log.clear();
    world.Tick(1.0 / 60);
    EXPECT_TRUE(killer->seenAfterDestroy) << "still findable until the end of the frame";
    // Victim still gets its after-frame callback although Destroy was called in the frame phase
    // before it; disabling and destroying come last.
    EXPECT_EQ(log, (Log{"Victim.first-run", "Victim.frame", "Victim.after-frame", "Victim.disabled", "Victim.destroyed"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
}

TEST(Destroy, AfterADelayOfGameTime) {
    World world;
    Ref<GameObject> o = GameObject::Create("Fx");
    Destroy(o.Get(), 0.5f);
    // 24 frames of 0.02 s make 0.48 s, just short of the 0.5 s delay. The frozen frames add
    // nothing, and the one frame after them completes the time.
    test::Run(world, 24, 0.02);
    EXPECT_TRUE(o);
    world.GetTime().timeScale = 0.0f;
    test::Run(world, 10, 0.02);
    EXPECT_TRUE(o) << "frozen time holds a delayed destruction";
    world.GetTime().timeScale = 1.0f;
    test::Run(world, 1, 0.02);
    EXPECT_FALSE(o);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    Log log;
    World world;
    GameObject* o = GameObject::Create("O");
    auto* probe = o->AddComponent<Probe>(log);
    // Given a component rather than its object, Destroy removes just that component; the object
    // can still be found afterwards.
    Destroy(probe);
    world.Tick(0.02);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_NE(world.FindObject("O"), nullptr);
}

}  // namespace
