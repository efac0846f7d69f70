/*
 * Checks Transform, the node placement of the scene, on small hierarchies built in a World that
 * each test makes first. The tests set local or world values on one node and read the result on
 * another, so each expectation follows the path of a value through position, rotation and scale
 * along the chain of parents. They cover reparenting, the refusal of cycles, and the stamps by
 * which a node tells that something above it has changed. The last test compares
 * InverseTransformPoint bit for bit with a plain recursive version written here, so a shortcut in
 * the placement code cannot alter even the sign of a zero.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/runtime/World.h"

using namespace engine;

namespace {

// Compares each component with an absolute tolerance of 1e-4. Euler angles passed through here are
// compared as plain numbers, so 360 would not match 0.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Transform, WorldPlacementComposesThroughParents) {
    World world;
    GameObject* p = GameObject::Create("P");
    p->GetTransform().SetLocalPosition({1, 2, 3});
    p->GetTransform().SetLocalEulerAngles({0, 90, 0});
    p->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C", &p->GetTransform());
    c->GetTransform().SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: local (0, 0, 1) doubles to (0, 0, 2),
    // the yaw of 90 turns it to (2, 0, 0), and the parent's (1, 2, 3) is added.
    ExpectNear(c->GetTransform().Position(), {3, 2, 3}, "forward of a parent turned right is +x, scaled 2");
    ExpectNear(c->GetTransform().Forward(), {1, 0, 0}, "child forward");
    c->GetTransform().SetPosition({1, 2, 5});
    // The same steps backwards: (1, 2, 5) less the parent's position is (0, 0, 2), the inverse yaw
    // gives (-2, 0, 0), and dividing by the scale of 2 leaves (-1, 0, 0).
    ExpectNear(c->GetTransform().LocalPosition(), {-1, 0, 0}, "world set goes back through the parent");
    ExpectNear(p->GetTransform().InverseTransformPoint(p->GetTransform().TransformPoint({0.3f, -2, 7})),
               {0.3f, -2, 7}, "inverse undoes");
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    World world;
    GameObject* p = GameObject::Create("P");
    p->GetTransform().SetPosition({0, 10, 0});
    GameObject* a = GameObject::Create("A");
    a->GetTransform().SetPosition({1, 1, 1});
    // With true the world position stays and the local one has to be worked out again, here (1,
    // -9, 1) under a parent at height 10. With false, as for B below, the local (1, 1, 1) stays
    // and the world position becomes (1, 11, 1).
    a->GetTransform().SetParent(&p->GetTransform(), true);
    ExpectNear(a->GetTransform().Position(), {1, 1, 1}, "kept");
    GameObject* b = GameObject::Create("B");
    b->GetTransform().SetPosition({1, 1, 1});
    b->GetTransform().SetParent(&p->GetTransform(), false);
    ExpectNear(b->GetTransform().Position(), {1, 11, 1}, "local kept");
    EXPECT_EQ(p->GetTransform().Find("B"), &b->GetTransform());
    EXPECT_EQ(p->GetTransform().GetChild(0), &a->GetTransform());
    b->GetTransform().SetParent(&b->GetTransform());
    EXPECT_EQ(b->GetTransform().Parent(), &p->GetTransform()) << "a node cannot become its own parent";
}

TEST(Transform, SetParentRefusesOnlyTheNodesOwnSubtree) {
    World world;
    Transform& root = GameObject::Create("Root")->GetTransform();
    Transform& mid = GameObject::Create("Mid", &root)->GetTransform();
    Transform& leaf = GameObject::Create("Leaf", &mid)->GetTransform();
    // Accepting this would close a loop of Root, Mid and Leaf, and a walk up the parents would
    // never reach a root. The refused call must leave both ends of the chain as they were.
    root.SetParent(&leaf, false);
    EXPECT_EQ(root.Parent(), nullptr) << "under its own grandchild";
    EXPECT_EQ(leaf.Parent(), &mid);
    // A childless node may go anywhere else, deep in another branch too.
    Transform& lone = GameObject::Create("Lone")->GetTransform();
    lone.SetParent(&leaf, false);
    EXPECT_EQ(lone.Parent(), &leaf);
    lone.SetParent(&root, false);
    EXPECT_EQ(lone.Parent(), &root);
    // Moving Lone up to Root must also take it out of Leaf's list of children, not only change its
    // parent.
    EXPECT_EQ(leaf.ChildCount(), 0u);
}

TEST(Transform, SettingUpReplacesTheRotationFromTheIdentity) {
    World world;
    Transform& t = GameObject::Create("T")->GetTransform();
    t.SetEulerAngles({0, 90, 0});
    float r = 10 * kDegToRad;
    // This up vector is the world up tilted 10 degrees towards +z, which from the identity is a
    // pitch of 10 alone. Had the turn been applied on top of the current rotation, part of the yaw
    // of 90 would show in the angles.
    t.SetUp({0, std::cos(r), std::sin(r)});
    Vec3 e = t.EulerAngles();
    ExpectNear(e, {10, 0, 0}, "the yaw of 90 is gone");
}

TEST(Transform, RotateInSelfSpaceTurnsAboutTheLocalAxis) {
    World world;
    Transform& self = GameObject::Create("S")->GetTransform();
    Transform& global = GameObject::Create("W")->GetTransform();
    self.SetEulerAngles({90, 0, 0});
    global.SetEulerAngles({90, 0, 0});
    self.Rotate({0, 1, 0});
    global.Rotate({0, 1, 0}, Space::World);
    // After a pitch of 90 the node's own up points along world +z, so one degree about it and one
    // degree about world up end about 1.4 degrees apart. If both calls used the same space, the
    // angle would be 0.
    EXPECT_GT(Angle(self.Rotation(), global.Rotation()), 0.5f);
    ExpectNear(self.Up(), Quat::Euler(90, 0, 0) * Vec3::Up(), "self space keeps the local up as the axis");
}

TEST(Transform, LookAtAndStampsFollowChanges) {
    World world;
    GameObject* p = GameObject::Create("P");
    Transform& t = GameObject::Create("T", &p->GetTransform())->GetTransform();
    t.LookAt({5, 0, 0});
    ExpectNear(t.EulerAngles(), {0, 90, 0}, "look right");
    uint64_t before = t.WorldStamp();
    p->GetTransform().SetPosition({0, 1, 0});
    // Only the parent is touched after the stamp is read, so the child's stamp has to take in
    // changes made above it.
    EXPECT_GT(t.WorldStamp(), before) << "a parent's move changes the child's world stamp";
}

TEST(Transform, ChangedBelowSeesEveryChangeBetweenTheNodeAndTheAncestorOnly) {
    // top > middle > node, and a spare node beside them.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The nodes come
        // in as arguments since each case builds its own.
        void (*change)(Transform& top, Transform& middle, Transform& node, Transform& spare);
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&, Transform&) {}, false},
        {"the node moved", [](Transform&, Transform&, Transform& n, Transform&) { n.SetLocalPosition({1, 0, 0}); }, true},
        {"the node turned",
         [](Transform&, Transform&, Transform& n, Transform&) { n.SetLocalRotation(Quat::Euler(0, 30, 0)); }, true},
        {"the node scaled", [](Transform&, Transform&, Transform& n, Transform&) { n.SetLocalScale({2, 2, 2}); }, true},
        {"the middle moved", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalPosition({0, 1, 0}); },
         true},
        {"the middle scaled", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalScale({1, 3, 1}); }, true},
        {"the ancestor itself moved", [](Transform& t, Transform&, Transform&, Transform&) { t.SetPosition({4, 0, 0}); },
         false},
        {"a node beside them moved", [](Transform&, Transform&, Transform&, Transform& s) { s.SetPosition({0, 0, 9}); },
         false},
        {"the middle went under the spare node",
         [](Transform&, Transform& m, Transform&, Transform& s) { m.SetParent(&s, false); }, true},
        {"a node came in between",
         [](Transform& t, Transform& m, Transform&, Transform& s) {
             // Spare goes under Top first, which gives top > spare > middle > node. No local value
             // of Middle or Node changes, so the answer has to come from the new link in the
             // chain.
             s.SetParent(&t, false);
             m.SetParent(&s, false);
         },
         true},
    };
    for (const Case& c : cases) {
        World world;
        Transform& top = GameObject::Create("Top")->GetTransform();
        Transform& middle = GameObject::Create("Middle", &top)->GetTransform();
        Transform& node = GameObject::Create("Node", &middle)->GetTransform();
        Transform& spare = GameObject::Create("Spare")->GetTransform();
        // Taken after the hierarchy is built, so that creating and parenting the nodes does not
        // count as a change. The check that follows proves this starting point before the case
        // acts.
        const uint64_t since = Transform::LatestStamp();
        EXPECT_FALSE(node.ChangedBelow(top, since)) << c.what;
        c.change(top, middle, node, spare);
        // The question is about the placement relative to Top: when Top itself moves, the node
        // moves in the world, yet the answer stays false.
        EXPECT_EQ(node.ChangedBelow(top, since), c.changed) << c.what;
        // A change seen once is not news at a later stamp, unless the ancestor is gone from above.
        EXPECT_EQ(node.ChangedBelow(top, Transform::LatestStamp()), !node.IsChildOf(top)) << c.what;
    }
}

/// World to local the long way: every node's inverse turn and division, even where they change
/// nothing. The placement code must give exactly these bits.
Vec3 InverseTransformPointInFull(const Transform& t, Vec3 world) {
    // The recursion reaches the root first, so the point enters each node already in the space of
    // that node's parent.
    Vec3 p = t.Parent() ? InverseTransformPointInFull(*t.Parent(), world) : world;
    p = t.LocalRotation().Inverse() * (p - t.LocalPosition());
    // A zero scale, of either sign, gives 0 instead of an infinity or NaN. Flat, with a y scale of
    // 0, takes this branch.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(p.x, t.LocalScale().x), div(p.y, t.LocalScale().y), div(p.z, t.LocalScale().z)};
}

TEST(Transform, WorldToLocalGivesTheFullProductsBitsThroughPlainAndTurnedNodes) {
    World world;
    // A turned, scaled top; plain nodes (no turn, unit scale) below it, one at the origin and one
    // whose position the points below meet exactly; a node that squashes an axis to nothing; and
    // a bare root of its own.
    Transform& top = GameObject::Create("Top")->GetTransform();
    top.SetLocalPosition({0.25f, -3.0f, 7.5f});
    top.SetLocalEulerAngles({0, 180, 0});
    top.SetLocalScale({1, 2, 0.5f});
    Transform& plain = GameObject::Create("Plain", &top)->GetTransform();
    plain.SetLocalPosition({1.5f, 0, -2});
    Transform& origin = GameObject::Create("Origin", &plain)->GetTransform();
    Transform& flat = GameObject::Create("Flat", &origin)->GetTransform();
    flat.SetLocalScale({1, 0, 1});
    Transform& leaf = GameObject::Create("Leaf", &flat)->GetTransform();
    leaf.SetLocalPosition({-0.5f, 0.125f, 3});
    leaf.SetLocalRotation(Quat(-0.0f, 0.0f, -0.0f, 1.0f));  // an identity with signed zeros

    Transform& bare = GameObject::Create("Bare")->GetTransform();

    const float inf = std::numeric_limits<float>::infinity();
    // Taken back through Top, this point lands on Plain's own position, so the subtraction there
    // cancels to zero or nearly so, where the sign of a zero matters.
    const Vec3 meetsPlain = top.TransformPoint(plain.LocalPosition());
    // Besides ordinary points these hold signed zeros, infinities, a subnormal (1e-40) and values
    // near the float limit of about 3.4e38, where doubling overflows.
    const Vec3 points[] = {
        {3.7f, 1.25f, -9.0f},  {0.0f, 0.0f, 0.0f},    {-0.0f, -0.0f, -0.0f}, {0.25f, -3.0f, 7.5f},
        meetsPlain,            {meetsPlain.x, 5, -1}, {inf, 1, 2},           {1, -inf, 2},
        {1e-30f, -1e30f, 1e-40f}, {-2.5f, 0.0f, 4.0f},  {-0.0f, 2.0f, 0.0f},   {3e38f, 3e38f, 1.0f},
    };
    // A chain deeper than a model's, every third node turned.
    Transform* deep = &leaf;
    // Adds 20 nodes below Leaf and turns those with i = 0, 3, up to 18, seven in all, so runs of
    // two unturned nodes lie between turned ones.
    for (int i = 0; i < 20; ++i) {
        deep = &GameObject::Create("Deep " + std::to_string(i), deep)->GetTransform();
        deep->SetLocalPosition({0.5f * i, -0.25f, 1.0f});
        if (i % 3 == 0) deep->SetLocalEulerAngles({10.0f * i, 5, 0});
    }
    // Comparing floats directly would take -0 and 0 as equal and NaN as different from itself. The
    // integer patterns tell the zeros apart and let equal NaNs match.
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (const Transform* node : {&bare, &top, &plain, &origin, &flat, &leaf, deep})
        for (Vec3 p : points) {
            const Vec3 got = node->InverseTransformPoint(p), want = InverseTransformPointInFull(*node, p);
            const std::string what = node->Name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                     std::to_string(p.z) + ")";
            EXPECT_EQ(bits(got.x), bits(want.x)) << what;
            EXPECT_EQ(bits(got.y), bits(want.y)) << what;
            EXPECT_EQ(bits(got.z), bits(want.z)) << what;
        }
}

}  // namespace
