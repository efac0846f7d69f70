/*
 * Checks that a prefab runs its build function anew for each Instantiate, places the result, and
 * awakens the tree once it is complete.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "platform/scene/Prefab.h"
#include "support/Probe.h"

using namespace engine;
using test::Probe;

namespace {

using Log = std::vector<std::string>;

/// Looks up its sibling in OnCreate: only works if the whole tree exists before any callback.
class NeedsSibling : public Probe {
public:
    using Probe::Probe;
    bool foundSibling = false;

protected:
    // The base call keeps the "created" entry in the log. The lookup needs a parent, so this probe
    // cannot sit on a root object.
    void OnCreate() override {
        Probe::OnCreate();
        foundSibling = GetTransform().Parent()->Find("Wheels") != nullptr;
    }
};

TEST(Prefab, BuildsAFreshTreeThenAwakensItInsideInstantiate) {
    Log log;
    World world;
    Prefab car("Car", [&](GameObject& root) {
        root.AddComponent<Probe>(log);
        // Body is made before Wheels on purpose: if it awoke as soon as its probe was added, the
        // sibling would not be there yet and foundSibling would stay false.
        GameObject::Create("Body", &root.GetTransform())->AddComponent<NeedsSibling>(log);
        GameObject::Create("Wheels", &root.GetTransform())->AddComponent<Probe>(log);
    });
    GameObject* parent = GameObject::Create("Garage");
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* a = car.Instantiate({0, 1, 5}, Quat::Euler(0, 90, 0), &parent->GetTransform());
    EXPECT_EQ(log, (Log{"Car.created", "Car.enabled", "Body.created", "Body.enabled", "Wheels.created",
                        "Wheels.enabled"}));
    EXPECT_TRUE(a->GetTransform().Find("Body")->GetGameObject().GetComponent<NeedsSibling>()->foundSibling);
    EXPECT_TRUE(Approximately(a->GetTransform().Position(), Vec3{0, 1, 5}));
    // The position passed in is a world position: under a parent at x = 10, world x = 0 becomes
    // local x = -10.
    EXPECT_TRUE(Approximately(a->GetTransform().LocalPosition(), Vec3{-10, 1, 5}));
    EXPECT_EQ(a->GetTransform().Parent(), &parent->GetTransform());

    GameObject* b = car.Instantiate();
    EXPECT_NE(a, b);
    EXPECT_EQ(b->GetTransform().ChildCount(), 2u);
    // A prefab without a build function yields null rather than an empty object.
    EXPECT_EQ(Prefab().Instantiate(), nullptr);
}

}  // namespace
