/*
 * Checks two scenes of the headless game: the splash square of the loading scene, and the A/B
 * tests together with their page in the developer menu. The fixture starts a run aimed at level 2,
 * and each test then moves it on by stepping frames itself. The A/B test has to read the menu
 * before it draws a variant, because the draw changes what the menu lists afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneNames.h"
#include "devtools/DevTool.h"
#include "devtools/DevTool_AB.h"
#include "devtools/SplashScreenLayout.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "scenes/DevToolBuilder.h"
#include "services/remote/ABGroupManager.h"
#include "sim/IdleGame.h"
#include "sim/SimRun.h"

namespace {


/// The game from its loading scene, headless, with nothing pressed.
struct GameScenes : test::IdleGame {
    void SetUp() override {
        SimOptions options;
        options.level = 2;
        options.layoutEveryFrame = true;
        Start("scenes", options);
    }
    // Stops at the first frame that ends in level 2's scene. The limit of 120 frames turns a load
    // that never finishes into a failed test instead of an endless loop.
    bool FramesUntilLevel() {
        for (int i = 0; i < 120; ++i) {
            run->Frame();
            if (run->World().ActiveSceneName() == LevelSceneName(2)) return true;
        }
        return false;
    }
    std::vector<std::string> ABPageEntries() {
        // The pages live on the menu's panel, inactive until it opens.
        DevTool* menu = run->World().FindFirst<DevTool>();
        DevTool_AB* page = nullptr;
        // The conditional yields a temporary vector, empty when there is no menu, so the loop
        // needs no null check of its own. The refs are copied but still point at the menu's tools.
        for (const engine::Ref<DevToolMain>& tool : menu ? menu->tools : std::vector<engine::Ref<DevToolMain>>{})
            if (auto* ab = dynamic_cast<DevTool_AB*>(tool.Get())) page = ab;
        if (!page || !page->dropdown) return {};
        std::vector<std::string> texts;
        for (const engine::Dropdown::Option& o : page->dropdown->Options()) texts.push_back(o.text);
        return texts;
    }
};

TEST_F(GameScenes, TheLoadingSceneShowsTheSplashSquareOverTheWholeScreen) {
    run->Frame();
    ASSERT_EQ(run->World().ActiveSceneName(), kLoadingSceneName);
    SplashScreenLayout* splash = run->World().FindFirst<SplashScreenLayout>();
    ASSERT_NE(splash, nullptr) << "the loading scene has no splash";
    const engine::Rect canvas = splash->canvasRectTransform->GetRect();
    ASSERT_GT(canvas.width, 0.0f);
    const engine::Rect own = splash->GetGameObject().GetComponent<engine::RectTransform>()->GetRect();
    EXPECT_FLOAT_EQ(own.width, own.height);
    // A canvas of 1080 by 1920 would need a square of 1920, which covers it whichever way the
    // screen is turned.
    EXPECT_FLOAT_EQ(own.width, std::max(canvas.width, canvas.height)) << "the square is the canvas's longer side";
}

TEST_F(GameScenes, TheContentsABTestsAreTheRunsAndTheDeveloperMenuListsThemWithThePlayersVariant) {
    ASSERT_TRUE(FramesUntilLevel());
    Velmoran::ABGroupManager* groups = Velmoran::ABGroupManager::Instance;
    ASSERT_NE(groups, nullptr) << "no A/B groups in the run";
    const std::vector<ABGroupContent>& authored = run->GetContent().game.abGroups;
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(groups->abGroups.size(), authored.size());
    for (size_t i = 0; i < authored.size(); ++i) {
        EXPECT_EQ(groups->abGroups[i].ABGroupName, authored[i].name);
        ASSERT_EQ(groups->abGroups[i].abVariants.size(), authored[i].variants.size());
        EXPECT_EQ(groups->abGroups[i].abVariants.back().variantValue, authored[i].variants.back().value);
    }
    // The skip leaves the test here, after the checks on the groups, which need no menu.
    if (!DevToolsBuiltIn()) GTEST_SKIP() << "a player's release: no developer menu";

    std::vector<std::string> expected;
    for (const ABGroupContent& g : authored) expected.push_back(g.name + ": not drawn yet");
    EXPECT_EQ(ABPageEntries(), expected) << "listing the tests drew a variant";
    EXPECT_FALSE(engine::Preferences::Current().HasKey(std::string(Velmoran::ABGroupManager::kAssignedPrefix) +
                                                       authored.front().name));

    // Drawn once, the variant shows in the next level scene's menu.
    const Velmoran::ABVariant* drawn = groups->GetCurrentABVariant(authored.front().name);
    ASSERT_NE(drawn, nullptr);
    run->World().LoadScene(LevelSceneName(2));
    for (int i = 0; i < 3; ++i) run->Frame();
    // Only the first test was drawn, so the other entries must still read as not drawn.
    expected.front() = authored.front().name + ": " + drawn->variantName;
    EXPECT_EQ(ABPageEntries(), expected);
}

}  // namespace
