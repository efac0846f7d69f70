/*
 * Checks that a camera shake turns its node without moving it and leaves no turn behind. The first
 * test samples the static offset formula with no scene at all. The fixture tests put a shake on a
 * posed node, start it by game event or by direct call, and step frames while comparing the node's
 * rotation with the resting one or a tween's target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/EventManager.h"
#include "platform/tween/Tweens.h"
#include "race/CameraShake.h"
#include "track/Obstacle.h"
#include "vehicles/RaceScene.h"

using namespace engine;

namespace {

struct CameraShakeTest : test::RaceScene {
    Transform* node = nullptr;
    CameraShake* shake = nullptr;
    const Vec3 place{10.0f, 10.0f, -15.0f};
    const Quat rest = Quat::Euler(25.0f, -33.7f, 0.0f);

    void SetUp() override {
        RaceScene::SetUp();
        node = &world->CreateObject("camera")->GetTransform();
        node->SetLocalPosition(place);
        node->SetLocalRotation(rest);
        // Added after the pose is set, so the shake meets the node already at its resting
        // rotation.
        shake = node->GetGameObject().AddComponent<CameraShake>();
    }
    /// The largest turn, in degrees of its view axis, away from `from` over `frames` frames; the
    /// node never leaves its place meanwhile.
    float Widest(int frames, Quat from) {
        float widest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Step();
            EXPECT_EQ(node->LocalPosition(), place);
            // Compares the forward axes rather than the whole rotations, so a roll about the view
            // axis would not count here.
            widest = std::max(widest, Angle(node->LocalRotation() * Vec3::Forward(), from * Vec3::Forward()));
        }
        return widest;
    }
};

TEST(CameraShakeWobble, StartsNearItsStrengthAndDiesAwayToNothing) {
    const float strength = 0.3f, seconds = 0.4f;
    float widest = 0.0f, last = 1e9f;
    for (float age = 0.0f; age < seconds; age += 0.01f) {
        const Vec3 o = CameraShake::OffsetAt(strength, seconds, age);
        // The square root of 1 + 0.7 * 0.7 is about 1.221, so 1.23 bounds both axes peaking
        // together.
        EXPECT_LE(o.Length(), strength * 1.23f);  // the two axes at most 1 and 0.7 of it
        EXPECT_EQ(o.z, 0.0f) << "no roll";
        widest = std::max(widest, o.Length());
        last = o.Length();
    }
    EXPECT_GT(widest, strength * 0.5f);
    EXPECT_LT(last, strength * 0.01f);
    // A finished, a not yet started and a zero-length shake all give exactly zero, not merely
    // something small.
    EXPECT_EQ(CameraShake::OffsetAt(strength, seconds, seconds), Vec3{});
    EXPECT_EQ(CameraShake::OffsetAt(strength, seconds, -0.1f), Vec3{});
    EXPECT_EQ(CameraShake::OffsetAt(strength, 0.0f, 0.0f), Vec3{});
}

TEST_F(CameraShakeTest, APerfectAndASmashShakeTheNodeAndLeaveItWhereItWas) {
    Step(3);
    EXPECT_EQ(node->LocalRotation(), rest) << "at rest it turns nothing";
    struct Case {
        const char* what;
        void (*raise)();
        float strength;
    };
    for (const Case& c : {Case{"perfect", [] { EventManager::CameraZoomInOut.Raise(3.0f); }, CameraShake::kPerfectStrength},
                          Case{"smash", [] { Obstacle::Smashed.Raise(Vec3{0, 0, 40}); }, CameraShake::kSmashStrength}}) {
        SCOPED_TRACE(c.what);
        c.raise();
        // Thirty frames must outlast either shake, because the rotation is then compared exactly
        // with rest.
        const float widest = Widest(30, rest);
        EXPECT_GT(widest, c.strength * 0.3f);
        EXPECT_LT(widest, c.strength * 1.3f);
        EXPECT_EQ(node->LocalRotation(), rest);
    }
}

TEST_F(CameraShakeTest, AMoveDuringAShakeEndsWhereTheMoveSaysAndAWeakerShakeDoesNotCutAStrongOne) {
    shake->Shake(CameraShake::kSmashStrength, CameraShake::kSmashSeconds);
    Step(2);
    // The long time exposes a takeover: the offset would still be running when it is checked
    // below.
    shake->Shake(CameraShake::kPerfectStrength, 10.0f);  // weaker: the smash's runs on
    const Vec3 target{32.0f, -34.5f, 0.0f};
    Tweens::RotateLocal(*node, target, 0.2f);
    Step(40);
    EXPECT_TRUE(Approximately(node->LocalRotation(), Quat::Euler(target), 1e-3f)) << "the shake never drags the tween's end";
    EXPECT_EQ(shake->Offset(), Vec3{}) << "over within its own 0.4 s";
    shake->SetEnabled(false);
    EXPECT_TRUE(Approximately(node->LocalRotation(), Quat::Euler(target), 1e-3f));
}

}  // namespace
