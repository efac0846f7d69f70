/*
 * Checks how effects and animators keep time, how a particle's size and alpha change with age, and
 * how sprites are found by name. The timing tests declare a World first, add a component to a new
 * object, and move the clock by hand with Tick, so the expected times are plain sums of the ticks.
 * Tests that expect a report keep an ErrorLog alive around the calls and count what it caught. The
 * sprite library is static, so its test clears it before and after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Effect.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"

using namespace engine;

namespace {

/// Collects the errors logged while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The listener captures this, so the object has to stay where it was built while the
        // listener is set. The message arrives as a view and is copied into a string, which keeps
        // it readable after the call.
        Log::SetListener([this](Log::Level level, std::string_view message) {
            if (level == Log::Level::Error) errors.emplace_back(message);
        });
    }
    // Without this, a later error would be written into a destroyed vector. It sets no listener
    // instead of putting back an earlier one, so two of these cannot be nested.
    ~ErrorLog() { Log::SetListener(nullptr); }
    std::vector<std::string> errors;
};

TEST(Effect, PlaysOnGameTimeFromEachActivation) {
    World world;
    GameObject* o = GameObject::Create("splash");
    Effect* fx = o->AddComponent<Effect>("splash", Color::Blue(), 0.5f);
    o->SetActive(false);
    EXPECT_FALSE(fx->IsPlaying());

    o->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(fx->Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(fx->NormalizedTime(), 0.5f);
    EXPECT_TRUE(fx->IsPlaying());
    // 0.25 + 0.25 reaches the duration of 0.5 exactly, and that already counts as finished. The
    // normalized time then rests at 1 and does not wrap to 0.
    world.Tick(0.25);
    EXPECT_FALSE(fx->IsPlaying()) << "a one-shot rests after its duration";
    EXPECT_FLOAT_EQ(fx->NormalizedTime(), 1.0f);

    // The scale goes to 0 before the restart, so both later ticks add 0 game seconds and Elapsed
    // stays where the restart put it.
    Time::SetTimeScale(0);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(fx->Elapsed(), 0.0f) << "switching it on starts it over";
    world.Tick(0.25);
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(fx->Elapsed(), 0.0f) << "frozen while the game is";
}

TEST(Effect, SwitchedOffItHoldsItsTimeUntilSwitchedOnAgain) {
    World world;
    Effect* fx = GameObject::Create("dust")->AddComponent<Effect>("dust", Color::White(), 2.0f);
    world.Tick(0.25);
    world.Tick(0.25);
    fx->SetEnabled(false);
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(fx->Elapsed(), 0.5f) << "held where it was switched off";
    EXPECT_FALSE(fx->IsPlaying());
    // Enabling restarts the clock as activating the object does: the next tick gives 0.25, not the
    // held 0.5 plus 0.25.
    fx->SetEnabled(true);
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(fx->Elapsed(), 0.25f) << "switched on, it plays from its start";
    EXPECT_TRUE(fx->IsPlaying());
}

TEST(Effect, LoopingEffectsKeepPlaying) {
    World world;
    Effect* fx = GameObject::Create("booster")->AddComponent<Effect>("booster", Color::White(), 0.5f, true);
    for (int i = 0; i < 7; ++i) world.Tick(0.25);
    EXPECT_TRUE(fx->IsPlaying());
    // Elapsed is not wrapped by the loop: 7 ticks of 0.25 make 1.75. That is 3.5 rounds of 0.5
    // seconds, so the normalized time is the fraction 0.5.
    EXPECT_FLOAT_EQ(fx->Elapsed(), 1.75f);
    EXPECT_FLOAT_EQ(fx->NormalizedTime(), 0.5f);
}

TEST(Effect, UnknownKindsAreReportedAndStillPlay) {
    World world;
    // The log has to exist before the component is added, because the unknown kind is reported
    // while it is being added.
    ErrorLog log;
    Effect* fx = GameObject::Create("odd")->AddComponent<Effect>("glitter", Color::White());
    // ASSERT stops the test here on a wrong count, since the next line indexes the first entry.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("glitter"), std::string::npos);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_GT(fx->Animation().particles, 0);
    for (const char* kind : {"sparks", "splash", "fireworks", "sparkle", "smoke", "booster", "dust", "confetti"})
        EXPECT_TRUE(IsBuiltInEffect(kind)) << kind;
}

TEST(EffectAnimation, ParticlesShrinkAndFadeOverTheirLife) {
    EffectAnimation a;
    a.particleLife = 2.0f;
    a.startSize = 1.0f;
    a.endSize = 0.5f;
    EXPECT_FLOAT_EQ(a.SizeAt(0), 1.0f);
    EXPECT_FLOAT_EQ(a.SizeAt(1), 0.75f);
    // Alpha falls in a straight line from 1 to 0 over the life: 1 - 1.5 / 2 = 0.25. Size runs
    // likewise from 1 to 0.5, so it is 0.75 at age 1.
    EXPECT_FLOAT_EQ(a.AlphaAt(1.5f), 0.25f);
    // The end of the life is exclusive: at age 2 the size is 0, not the endSize of 0.5.
    EXPECT_FLOAT_EQ(a.SizeAt(2), 0.0f) << "dead at the end of its life";
    EXPECT_FLOAT_EQ(a.AlphaAt(-0.1f), 0.0f) << "not born yet";
}

TEST(Animator, IntegerParametersDriveStatesAtItsSpeed) {
    World world;
    Animator* anim = GameObject::Create("spectator")->AddComponent<Animator>();
    anim->DeclareInteger("ID");
    anim->AddIntegerTransition("ID", 2, "Win2");
    anim->AddIntegerTransition("ID", -3, "Lose3");
    anim->SetSpeed(0.8f);

    world.Tick(0.25);
    world.Tick(0.25);
    EXPECT_EQ(anim->State(), "Idle");
    // Two ticks of 0.25 at speed 0.8 give 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.4f);

    anim->SetInteger("ID", 2);
    EXPECT_EQ(anim->GetInteger("ID"), 2);
    EXPECT_EQ(anim->State(), "Win2");
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);
    anim->SetInteger("ID", 1);  // no transition for 1: the state stays
    EXPECT_EQ(anim->State(), "Win2");
    // This leaves Win2 directly for Lose3, so a transition depends on the parameter's value and
    // not on a return to Idle first.
    anim->SetInteger("ID", -3);
    EXPECT_EQ(anim->State(), "Lose3");

    anim->SetEnabled(false);
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f) << "switched off, it holds still";
    anim->SetEnabled(true);
    // A negative speed is clamped to 0, so a state cannot run backwards.
    anim->SetSpeed(-1);
    EXPECT_FLOAT_EQ(anim->Speed(), 0.0f);
}

// Its clock is read from the game time: what it shows must still be the time played, through
// speed changes, time scale, the object switched off and on, and a restart.
TEST(Animator, ClockKeepsTimePlayedThroughChanges) {
    World world;
    GameObject* figure = GameObject::Create("figure");
    Animator* anim = figure->AddComponent<Animator>();
    world.Tick(0.25);
    world.Tick(0.25);
    // Changing the speed must keep the 0.5 already played and apply 2 only to later time;
    // multiplying the whole 0.75 would give 1.5.
    anim->SetSpeed(2.0f);
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(anim->StateTime(), 1.0f) << "0.5 at speed 1, then 0.25 at speed 2";

    Time::SetTimeScale(0.5f);
    world.Tick(0.25);
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(anim->StateTime(), 1.5f) << "half time: 0.25 game seconds at speed 2";
    Time::SetTimeScale(1.0f);

    figure->SetActive(false);
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(anim->StateTime(), 1.5f) << "an inactive object's animation holds still";
    // An animator resumes at 1.5 and adds 0.25 * 2, unlike an Effect, which starts over when its
    // object is switched on.
    figure->SetActive(true);
    world.Tick(0.25);
    EXPECT_FLOAT_EQ(anim->StateTime(), 2.0f) << "and goes on from where it stopped";

    anim->Play("Win1");
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);
    // The speed of 2 outlives Play, so 0.125 game seconds show as 0.25.
    world.Tick(0.125);
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.25f) << "a new state counts from its start";
}

TEST(Animator, UnknownParametersAreReported) {
    World world;
    ErrorLog log;
    Animator* anim = GameObject::Create("figure")->AddComponent<Animator>();
    anim->DeclareInteger("ID", 0);
    anim->SetInteger("Id", 3);
    EXPECT_EQ(anim->GetInteger("Id"), 0);
    EXPECT_EQ(anim->GetInteger("ID"), 0);
    // Parameter names are case-sensitive. Setting and reading "Id" log one error each, while
    // reading the declared "ID" logs none.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("'Id'"), std::string::npos);
    EXPECT_NE(log.errors[0].find("figure"), std::string::npos);
}

TEST(SpriteLibrary, NamesFindSharedSprites) {
    SpriteLibrary::Clear();
    ErrorLog log;
    SpritePtr selected = SpriteLibrary::Register({"s_selected", Color::Green(), SpriteShape::RoundedRect, "check"});
    EXPECT_EQ(SpriteLibrary::Find("s_selected"), selected);
    // Find is the quiet lookup: a miss gives null and no error. Get, below, also gives null but
    // logs the missing name.
    EXPECT_EQ(SpriteLibrary::Find("s_unselected"), nullptr);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(SpriteLibrary::Get("s_unselected"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("s_unselected"), std::string::npos);

    // Registering a used name replaces the entry, so the count stays 1, while the pointer taken
    // earlier still leads to the green sprite.
    SpritePtr replaced = SpriteLibrary::Register({"s_selected", Color::Red(), SpriteShape::Circle, ""});
    EXPECT_EQ(SpriteLibrary::Find("s_selected"), replaced);
    EXPECT_EQ(selected->color, Color::Green()) << "holders of the old sprite keep it";
    EXPECT_EQ(SpriteLibrary::Count(), 1u);
    SpriteLibrary::Clear();
}

}  // namespace
