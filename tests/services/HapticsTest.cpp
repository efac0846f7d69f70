/*
 * Checks which haptic presets reach the SDK for the impacts the game asks for, with the vibration
 * switch stored in the preferences. Impacts pass through the switch and a number-to-preset
 * mapping, while stop and constant vibration go straight to the SDK. The calls are static, so most
 * tests place no component in the scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PublisherFixture.h"
#include "services/haptics/HapticFeedbackManagerNew.h"

namespace {

using Velmoran::HapticFeedbackManagerNew;

struct HapticsTest : test::PublisherFixture {
    std::vector<std::string> Presets() const {
        std::vector<std::string> out;
        for (const auto* c : Calls("haptics", "PlayPreset")) out.push_back(c->ArgText("preset"));
        return out;
    }
};

TEST_F(HapticsTest, OnlyTheOffValueOfTheSwitchSilencesImpacts) {
    for (std::optional<int> stored : {std::optional<int>{}, {0}, {1}, {-1}, {2}}) {
        Recorder().ClearCalls();
        engine::Preferences::Current().DeleteKey("_VIBRATION");
        if (stored) engine::Preferences::Current().SetInt("_VIBRATION", *stored);
        HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Success);
        // An empty optional never equals -1, so an absent key counts as on, together with 0, 1 and
        // 2.
        const bool off = stored == -1;
        EXPECT_EQ(Presets(), off ? std::vector<std::string>{} : std::vector<std::string>{"success"})
            << (stored ? std::to_string(*stored) : "absent");
        EXPECT_EQ(HapticFeedbackManagerNew::IsHapticFeedbackOn(), !off);
    }
}

TEST_F(HapticsTest, EachImpactPlaysItsPresetAndUnknownNumbersPlayTheLightOne) {
    const std::pair<int, const char*> table[] = {
        {0, "heavy_impact"}, {1, "medium_impact"}, {2, "light_impact"}, {3, "success"},   {4, "failure"},
        {5, "warning"},      {6, "soft_impact"},   {7, "selection"},    {8, "rigid_impact"}, {9, "none"},
        {42, "light_impact"}, {-3, "light_impact"}};
    for (auto [number, preset] : table) {
        Recorder().ClearCalls();
        Velmoran::HapticFeedbackManagerNew::SetHapticImpact(static_cast<Velmoran::ImpactType>(number));
        EXPECT_EQ(Presets(), std::vector<std::string>{preset}) << number;
    }
}

TEST_F(HapticsTest, StopAndConstantVibrationIgnoreTheSwitchAndNeedNoComponent) {
    engine::Preferences::Current().SetInt("_VIBRATION", -1);
    HapticFeedbackManagerNew::StopHaptic();
    HapticFeedbackManagerNew::SetConstantHapticImpact(0.5f, 0.25f, 0.3f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"haptics.Stop", "haptics.PlayConstant"}));
    const auto constant = Calls("haptics", "PlayConstant");
    double duration = 0;
    ASSERT_TRUE(constant[0]->Arg("duration")->ToDouble(duration));
    // The duration is passed as a float, and 0.3f widened to double is about 0.30000001, so exact
    // equality would fail.
    EXPECT_NEAR(duration, 0.3, 1e-6);
}

TEST_F(HapticsTest, TheSwitchIsReadAtEveryImpactAlsoAfterASceneLoad) {
    world->RegisterScene("A Level 2", 2, [] {});
    auto* manager = Add<HapticFeedbackManagerNew>("Haptics");
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Heavy);
    engine::Preferences::Current().SetInt("_VIBRATION", -1);
    world->LoadScene("A Level 2");
    Frames(2);
    EXPECT_TRUE(manager->GetGameObject().IsKeptAcrossLoads());
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Heavy);
    // One preset for two impacts: the first played before the switch went off, and the second read
    // the new value after the scene load.
    EXPECT_EQ(Presets(), std::vector<std::string>{"heavy_impact"});
}

}  // namespace
