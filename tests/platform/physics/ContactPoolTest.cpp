#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/scene/GameObject.h"

using namespace engine;
using test::ContactProbe;
using test::PhysicsScene;

namespace {

// Each crate on the floor holds one contact manifold and one collision algorithm: this many
// crates at once is more than either pool of the physics world holds.
constexpr int kCrates = detail::PhysicsImpl::kContactPoolSize + 64;
constexpr int kRow = 20;
constexpr float kSpacing = 2.0f;

std::vector<Rigidbody*> DropCrates(PhysicsScene& scene) {
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < kCrates; ++i) {
        const float x = (i % kRow - kRow / 2) * kSpacing, z = (i / kRow - kRow / 2) * kSpacing;
        crates.push_back(scene.BodyBox("crate" + std::to_string(i), {x, 1.2f, z}));
    }
    return crates;
}

/// Every crate rests on the floor (top at 0.5), each exactly as the first one does: a contact
/// kept beyond the pools behaves as one kept in them. Every crate's contact is reported.
void ExpectAllResting(const std::vector<Rigidbody*>& crates, const std::vector<std::string>& log) {
    const float firstHeight = crates.front()->GetTransform().Position().y;
    EXPECT_NEAR(firstHeight, 1.0f, 0.02f);
    for (Rigidbody* crate : crates) {
        EXPECT_NEAR(crate->GetTransform().Position().y, firstHeight, 1e-4f) << crate->Name();
        EXPECT_NEAR(crate->Velocity().y, 0.0f, 1e-2f) << crate->Name();
    }
    EXPECT_EQ(log.size(), crates.size());
}

TEST(ContactPool, MoreCratesOnTheFloorThanThePoolsHoldAllRestThereAndAreReported) {
    PhysicsScene scene;
    std::vector<std::string> log;
    scene.Box("floor", {0, 0, 0}, {60, 1, 60})->AddComponent<ContactProbe>(log);
    std::vector<Rigidbody*> crates = DropCrates(scene);
    scene.Step(60);
    log.clear();
    scene.Step();
    ExpectAllResting(crates, log);

    // All of them gone (the contacts kept beyond the pools are given back where they came from),
    // then a new pile: the pools and the heap serve again.
    for (Rigidbody* crate : crates) scene.world.Destroy(&crate->GetGameObject());
    scene.Step();
    log.clear();
    scene.Step();
    EXPECT_TRUE(log.empty());
    crates = DropCrates(scene);
    scene.Step(60);
    log.clear();
    scene.Step();
    ExpectAllResting(crates, log);
}

}  // namespace
