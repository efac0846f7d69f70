// Tearing objects down during a frame must not take memory from the heap once the world has
// torn down trees as big before: a counting allocator for this program catches any that does.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/World.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "support/AllocationCount.h"

namespace {

using namespace engine;

/// Counts its disabled and destroyed callbacks, so that the teardown is seen to have run them.
class Counted : public Behaviour {
public:
    explicit Counted(int& ended) : ended(&ended) {}

protected:
    void OnFrame() override {}
    void OnDisable() override { ++*ended; }
    void OnDestroy() override { ++*ended; }

private:
    int* ended;
};

/// A root with `width` children, each with `width` children of its own, a behaviour on each.
GameObject* Tree(int width, int& ended) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Counted>(ended);
    for (int i = 0; i < width; ++i) {
        GameObject* child = GameObject::Create("Child", &root->GetTransform());
        child->AddComponent<Counted>(ended);
        for (int k = 0; k < width; ++k) GameObject::Create("Leaf", &child->GetTransform())->AddComponent<Counted>(ended);
    }
    return root;
}

TEST(Teardown, DestroyingTreesInAFrameTakesNoMemoryOnceTheWorldHasDoneItBefore) {
    World world;
    int ended = 0;
    constexpr int kTrees = 8, kWidth = 6;
    constexpr int kObjects = kTrees * (1 + kWidth + kWidth * kWidth);
    long long allocations = 0;
    for (int round = 0; round < 2; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (int t = 0; t < kTrees; ++t) roots.emplace_back(Tree(kWidth, ended));
        world.Tick(1.0 / 60);  // their first frame: started and called
        ended = 0;
        for (const Ref<GameObject>& r : roots) Destroy(r.Get());
        test::AllocationCount count;
        world.Tick(1.0 / 60);
        if (round == 1) allocations = count.Made();  // the first round is the one that sizes the world's lists
        EXPECT_EQ(ended, 2 * kObjects) << "round " << round << ": every behaviour disabled and destroyed";
        for (const Ref<GameObject>& r : roots) EXPECT_EQ(r.Get(), nullptr);
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
