/*
 * Checks builds that an object puts off through BuildWhenShown until it is active in the
 * hierarchy. DeferredTree registers such a build on an object and counts its runs, while probes
 * log the callbacks of the owner and of the tree it makes. The tests show the owner in different
 * ways, inside and outside a BuildScope, or never. They compare the count and the place of "built"
 * among the callbacks, which tells whether the tree was complete before it awoke.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "support/Probe.h"

using namespace engine;
using test::Probe;

namespace {

using Log = std::vector<std::string>;

/// An object "L" whose deferred build makes a child "A" with a grandchild "B", each with a
/// probe; the build itself logs "built" once the whole tree exists.
struct DeferredTree {
    Log log;
    int builds = 0;

    // The probe goes on before the build is registered, so the log also shows whether the owner
    // was awake by then. The build captures this, so the DeferredTree must outlive any build still
    // pending.
    void Defer(GameObject& o) {
        o.AddComponent<Probe>(log);
        o.BuildWhenShown([this](GameObject& self) {
            ++builds;
            GameObject* a = GameObject::Create("A", &self.GetTransform());
            a->AddComponent<Probe>(log);
            GameObject* b = GameObject::Create("B", &a->GetTransform());
            b->AddComponent<Probe>(log);
            log.push_back("built");
        });
    }
};

TEST(DeferredBuild, RunsOnceWhenFirstShownHoweverTheObjectComesToBeShown) {
    struct Case {
        const char* how;
        // Makes L (returned) hidden somehow, then `show` shows it.
        std::function<GameObject*(World&)> make;
        // Gets just the object, so each case has to reach whatever it needs from there, such as
        // the parent or, by name through its world, the "Shown" object.
        std::function<void(GameObject& l)> show;
    };
    const Case cases[] = {
        {"its own flag",
         [](World&) {
             GameObject* l = GameObject::Create("L");
             l->SetActive(false);
             return l;
         },
         [](GameObject& l) { l.SetActive(true); }},
        {"a parent's flag",
         [](World&) {
             GameObject* parent = GameObject::Create("Parent");
             parent->SetActive(false);
             return GameObject::Create("L", &parent->GetTransform());
         },
         [](GameObject& l) { l.GetTransform().Parent()->GetGameObject().SetActive(true); }},
        {"moved under a shown parent",
         [](World&) {
             GameObject* hidden = GameObject::Create("Hidden");
             hidden->SetActive(false);
             GameObject::Create("Shown");
             return GameObject::Create("L", &hidden->GetTransform());
         },
         [](GameObject& l) { l.GetTransform().SetParent(&l.GetWorld().FindObject("Shown")->GetTransform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        DeferredTree tree;  // outlives the world, whose teardown still logs
        World world;
        GameObject* l = c.make(world);
        // Registered once the object is already hidden; on a shown one the build would run here
        // and the zero count below would fail.
        tree.Defer(*l);
        test::Run(world, 2);
        EXPECT_EQ(tree.builds, 0) << "hidden: nothing is made";
        EXPECT_EQ(l->GetTransform().ChildCount(), 0u);
        EXPECT_TRUE(l->HasPendingBuild());

        c.show(*l);
        EXPECT_EQ(tree.builds, 1);
        EXPECT_FALSE(l->HasPendingBuild());
        // The path goes through A to its child B, so this checks the nesting as well as the
        // existence of both.
        ASSERT_NE(l->GetTransform().Find("A/B"), nullptr);
        // The whole tree exists before any of its callbacks; parents before children.
        EXPECT_EQ(tree.log, (Log{"built", "L.created", "L.enabled", "A.created", "A.enabled", "B.created", "B.enabled"}));
        tree.log.clear();
        // With a step of 1 s no fixed callbacks fall into this frame. The log then shows each
        // phase finishing for the whole tree before the next begins.
        world.GetTime().fixedStep = 1.0f;
        world.Tick(1.0 / 60);
        EXPECT_EQ(tree.log, (Log{"L.first-run", "A.first-run", "B.first-run", "L.frame", "A.frame", "B.frame",
                                 "L.after-frame", "A.after-frame", "B.after-frame"}));

        // A second showing must not build again: another run would raise the count to 2 and give L
        // a second child.
        l->SetActive(false);
        l->SetActive(true);
        test::Run(world, 1);
        EXPECT_EQ(tree.builds, 1) << "shown again: built once";
        EXPECT_EQ(l->GetTransform().ChildCount(), 1u);
    }
}

TEST(DeferredBuild, AnObjectAlreadyShownBuildsAtOnce) {
    DeferredTree tree;
    World world;
    tree.Defer(*GameObject::Create("L"));
    EXPECT_EQ(tree.builds, 1);
    // A is made under an object that is already active, yet its callbacks come after "built": the
    // new tree awakens when the build function has returned.
    EXPECT_EQ(tree.log, (Log{"L.created", "L.enabled", "built", "A.created", "A.enabled", "B.created", "B.enabled"}))
        << "its own probe was added before the build, to an object awake already";
}

TEST(DeferredBuild, AnObjectNeverShownNeverBuildsThroughSceneLoadsAndTeardown) {
    DeferredTree tree;
    {
        // The world has its own block so that its teardown has happened before the final checks.
        // The tree stays outside, as the scene function and the pending builds refer to it.
        World world;
        world.RegisterScene("Level", 0, [&] {
            GameObject* hidden = GameObject::Create("Hidden");
            hidden->SetActive(false);
            tree.Defer(*GameObject::Create("L", &hidden->GetTransform()));
        });
        world.RegisterScene("Other", 1, [] { GameObject::Create("Other"); });
        world.LoadScene("Level");
        test::Run(world, 3);
        world.LoadScene("Other");
        test::Run(world, 1);
        EXPECT_EQ(world.FindObject("L"), nullptr) << "torn down with its scene";
        // Loaded a second time so that the world also ends with a build still pending, after the
        // first one went away through a scene change.
        world.LoadScene("Level");
        test::Run(world, 1);
    }
    EXPECT_EQ(tree.builds, 0);
    EXPECT_TRUE(tree.log.empty()) << "never created, so never destroyed either";
}

TEST(DeferredBuild, ShownWhileItsTreeIsStillBeingBuiltItBuildsWhenTheTreeAwakens) {
    DeferredTree tree;
    World world;
    GameObject* l = nullptr;
    {
        // While the scope lives, objects made in the world stay asleep; their awakening comes when
        // it ends at the closing brace.
        World::BuildScope scope(world);
        l = GameObject::Create("L");
        l->SetActive(false);
        tree.Defer(*l);
        // This would build at once outside a scope. Here it changes the flag alone, and the build
        // follows when the scope ends.
        l->SetActive(true);
        EXPECT_EQ(tree.builds, 0) << "nothing of the tree is awake yet";
    }
    EXPECT_EQ(tree.builds, 1);
    EXPECT_EQ(tree.log, (Log{"built", "L.created", "L.enabled", "A.created", "A.enabled", "B.created", "B.enabled"}));
    EXPECT_NE(l->GetTransform().Find("A/B"), nullptr);
}

TEST(DeferredBuild, AskedForInABuildStillGoingOnItWaitsForThatBuildsAwakening) {
    // Both runs ask for the build on a shown object inside the scope; they differ in whether it is
    // still shown when the scope ends, which is what decides.
    for (bool hiddenBeforeTheEnd : {false, true}) {
        SCOPED_TRACE(hiddenBeforeTheEnd ? "hidden by the rest of the build" : "still shown at the end");
        DeferredTree tree;
        World world;
        GameObject* l = nullptr;
        {
            World::BuildScope scope(world);
            l = GameObject::Create("L");
            tree.Defer(*l);
            EXPECT_EQ(tree.builds, 0) << "shown, but nothing of the tree is awake yet";
            // Hiding it does not drop the request: the build stays pending past the end of the
            // scope and runs at the next activation.
            if (hiddenBeforeTheEnd) l->SetActive(false);
        }
        if (!hiddenBeforeTheEnd) {
            EXPECT_EQ(tree.builds, 1);
            EXPECT_EQ(tree.log, (Log{"built", "L.created", "L.enabled", "A.created", "A.enabled", "B.created", "B.enabled"}));
            continue;
        }
        // A frame passes while hidden, to show that a pending build does not run merely because
        // time goes on.
        test::Run(world, 1);
        EXPECT_EQ(tree.builds, 0);
        EXPECT_TRUE(l->HasPendingBuild());
        l->SetActive(true);
        EXPECT_EQ(tree.builds, 1);
        EXPECT_NE(l->GetTransform().Find("A/B"), nullptr);
    }
}

}  // namespace
