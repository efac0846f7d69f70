/*
 * Exercises the developer menu from its widgets to the saved profile. Each test gets a new world
 * holding the menu, its four pages and an inactive game manager, which reaches the menu and pages
 * through the event bus. Tests set a widget, press the menu's save, then compare the record in
 * memory with the one read back from storage. Effects that take time, such as a scene load or a
 * moved target, show only after the world has been ticked.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/CharacterData.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "devtools/DevTool.h"
#include "devtools/DevTool_Coin.h"
#include "devtools/DevTool_Example.h"
#include "devtools/DevTool_LevelSelect.h"
#include "devtools/DevTool_Transform.h"
#include "devtools/GG_UI_FPS.h"
#include "devtools/SplashScreenLayout.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

/// A developer menu with its pages over a game record, in a world of its own and a fresh profile.
struct DevMenu : ::testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    // The manager and the menu point at this record rather than at a copy. As a fixture member it
    // outlives the world, which TearDown destroys first.
    GameData gameData;
    // These pointers are filled in by SetUp and not deleted here. They belong to the world's
    // objects, so they must not be used once the world is reset.
    DevTool* menu = nullptr;
    DevTool_Coin* coins = nullptr;
    DevTool_LevelSelect* levels = nullptr;
    DevTool_Transform* mover = nullptr;
    engine::InputField* coinField = nullptr;
    engine::Text* coinMessage = nullptr;
    engine::Dropdown* levelList = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* hiddenButton = nullptr;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-devtool-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string names the real folder only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Preferences::Open(dir);
        world = std::make_unique<engine::World>();
        GameManager* gm = nullptr;
        {
            // The block ends before the event is raised, because the menu cannot hear it until the
            // scope has woken it; `gm` is declared outside to survive the block.
            engine::World::BuildScope scope(*world);
            gameData.level = 1;
            gameData.levelLoop = 1;
            // Not zero, so that the level test can see the save reset it.
            gameData.randomLevelIndex = 4;
            gameData.coin = 120;

            panel = engine::GameObject::Create("DevToolPanel");
            // An inactive panel is the closed menu, the state each test starts from.
            panel->SetActive(false);
            hiddenButton = engine::GameObject::Create("DevToolHiddenButton");
            coins = panel->AddComponent<DevTool_Coin>();
            coinField = engine::GameObject::Create("CoinInput", &panel->GetTransform())->AddComponent<engine::InputField>();
            coinMessage = engine::GameObject::Create("CoinMessage", &panel->GetTransform())->AddComponent<engine::Text>("");
            coins->inputField = coinField;
            coins->message = coinMessage;
            levels = panel->AddComponent<DevTool_LevelSelect>();
            levelList = engine::GameObject::Create("Levels", &panel->GetTransform())->AddComponent<engine::Dropdown>();
            // Dropdown values count from 0 and levels from 1, so value 2 is "Level 3".
            levelList->AddOptions({"Level 1", "Level 2", "Level 3", "Level 4"});
            levels->dropdown = levelList;
            mover = panel->AddComponent<DevTool_Transform>();
            // The order matters: the transform test picks sliders by index, 0 to 2 for position
            // and 3 to 5 for rotation.
            for (const char* name : {"Pos X", "Pos Y", "Pos Z", "Rot X", "Rot Y", "Rot Z"}) {
                DevTool_Transform::DevSlider s;
                s.className = name;
                s.slider = engine::GameObject::Create(name, &panel->GetTransform())->AddComponent<engine::Slider>();
                // The range has to hold the positions and angles the tests use, such as -40 and
                // 90.
                s.slider->SetMinValue(-360);
                s.slider->SetMaxValue(360);
                s.valueText = s.slider->GetGameObject().AddComponent<engine::Text>("");
                mover->devSliders.push_back(s);
            }
            DevTool_Example* example = panel->AddComponent<DevTool_Example>();

            engine::GameObject* holder = engine::GameObject::Create("DevTool");
            menu = holder->AddComponent<DevTool>();
            menu->tools = {coins, levels, mover, example};
            menu->devToolPanel = panel;
            menu->devToolHiddenButtonObj = hiddenButton;

            engine::GameObject* managerHolder = engine::GameObject::Create("GameManager");
            managerHolder->SetActive(false);  // only its references matter here
            gm = managerHolder->AddComponent<GameManager>();
            gm->gameData = &gameData;
        }
        // Once the scope has woken the menu up (it listens while enabled).
        EventManager::SetVariable.Raise(gm);
    }
    void TearDown() override {
        // The world goes while the preferences are still open, and the folder is removed only
        // after they are closed.
        world.reset();
        engine::Preferences::CloseCurrent();
        std::filesystem::remove_all(dir);
    }
    // Loads into a new record, so a change made only in memory does not show up here.
    GameData Stored() {
        GameData stored;
        SaveManager::Load(stored);
        return stored;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(1.0 / 60);
    }
};

TEST_F(DevMenu, TheHiddenButtonOpensTheMenuOnEveryPageAndCloseHidesItAgain) {
    ASSERT_EQ(menu->gameData, &gameData) << "the bus handed the record over";
    ASSERT_NE(coins->gameManager, nullptr) << "every page got the manager";
    // Changed after the setup, so the page has to read the level when the menu opens, not when the
    // record was handed over.
    gameData.level = 3;
    menu->OpenDevTool();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(hiddenButton->ActiveSelf());
    EXPECT_EQ(levelList->Value(), 2) << "the level select shows the current level";
    menu->CloseDevTool();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(hiddenButton->ActiveSelf());
}

TEST_F(DevMenu, CoinsAreSetOnlyFromADecimalIntegerInRangeAndAnythingElseSaysWhy) {
    menu->OpenDevTool();
    // Empty: the coins stay as they are, and no message.
    menu->SAVEBUTTON();
    EXPECT_EQ(gameData.coin, 120);
    EXPECT_EQ(coinMessage->GetText(), "");
    // The refusals cover letters, signs, an exponent, a fraction, a leading space, the first
    // number above the limit and one too large for 64 bits.
    for (const char* refused : {"abc", "-5", "+5", "1e3", "12.5", " 7", "1000000000", "99999999999999999999"}) {
        coinField->SetText(refused);
        menu->SAVEBUTTON();
        EXPECT_EQ(gameData.coin, 120) << refused;
        EXPECT_EQ(Stored().coin, 120) << refused;
        // The message quotes the input as typed, so the space in " 7" stays visible.
        EXPECT_EQ(coinMessage->GetText(), "Coins: expected a whole number from 0 to 999999999, found '" +
                                              std::string(refused) + "'");
    }
    coinField->SetText("2500");
    menu->SAVEBUTTON();
    EXPECT_EQ(gameData.coin, 2500);
    EXPECT_EQ(Stored().coin, 2500) << "the menu's save stores the record";
    EXPECT_EQ(coinMessage->GetText(), "") << "an accepted input clears the refusal";
}

TEST_F(DevMenu, ChoosingTheThirdLevelSavesItAsLevelAndLoopAndLoadsItsSceneTwoFramesLater) {
    bool built = false;
    // The builder writes to a local by reference, so the world must not load this scene after the
    // test body ends.
    world->RegisterScene("A Level 3", 3, [&] { built = true; });
    menu->OpenDevTool();
    // Index 2 is the third entry, which the save must turn into level 3.
    levelList->SetValue(2);
    menu->SAVEBUTTON();
    EXPECT_EQ(gameData.level, 3);
    EXPECT_EQ(gameData.levelLoop, 3);
    EXPECT_EQ(gameData.randomLevelIndex, 0);
    const GameData stored = Stored();
    EXPECT_EQ(stored.level, 3);
    EXPECT_EQ(stored.levelLoop, 3);
    Frames(1);
    EXPECT_FALSE(built) << "loaded before its two frames";
    // Four frames in total, two more than the delay needs.
    Frames(3);
    EXPECT_TRUE(built);
    EXPECT_EQ(world->ActiveSceneName(), "A Level 3");
}

TEST_F(DevMenu, TheTransformPageFollowsItsTargetAndWithoutOneChangesNothing) {
    // The value 5 is a marker: opening the page without a target must leave it in place.
    for (DevTool_Transform::DevSlider& s : mover->devSliders) s.SetSliderValue(5);
    menu->OpenDevTool();
    EXPECT_FALSE(mover->toolUpdate);
    for (DevTool_Transform::DevSlider& s : mover->devSliders) EXPECT_EQ(s.slider->Value(), 5.0f);
    menu->CloseDevTool();

    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({1.5f, 0.25f, -40});
    target->GetTransform().SetLocalEulerAngles({0, 90, 0});
    mover->target = &target->GetTransform();
    menu->OpenDevTool();
    ASSERT_TRUE(mover->toolUpdate);
    EXPECT_EQ(mover->devSliders[0].slider->Value(), 1.5f);
    EXPECT_EQ(mover->devSliders[0].valueText->GetText(), "1.5");
    EXPECT_EQ(mover->devSliders[1].valueText->GetText(), ".25");
    EXPECT_NEAR(mover->devSliders[4].slider->Value(), 90.0f, 1e-3f);
    // Only the Z position slider moves, so the checks below also show that the rotation is kept.
    mover->devSliders[2].slider->SetValue(12);
    Frames(1);
    EXPECT_NEAR(target->GetTransform().Position().z, 12.0f, 1e-4f);
    EXPECT_NEAR(target->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    menu->CloseDevTool();
    // The slider still takes the value, but with the page closed the next frame must not pass it
    // on: z stays 12, not -3.
    mover->devSliders[2].slider->SetValue(-3);
    Frames(1);
    EXPECT_NEAR(target->GetTransform().Position().z, 12.0f, 1e-4f) << "a closed page moved its target";
}

TEST_F(DevMenu, TheFrameRateLabelAndTheSplashSquare) {
    engine::GameObject* label = engine::GameObject::Create("FPS");
    GG_UI_FPS* fps = label->AddComponent<GG_UI_FPS>();
    fps->fpsDisplay = label->AddComponent<engine::Text>("");
    // Each tick is 1/60 s, which gives the expected 60.
    Frames(2);
    EXPECT_EQ(fps->fpsDisplay->GetText(), "60 FPS");

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform* canvasRect = canvas->AddComponent<engine::RectTransform>();
    // The sides differ so that the result shows which one is used: the square takes the longer,
    // 500.
    canvasRect->SetSizeDelta({300, 500});
    engine::GameObject* splash = engine::GameObject::Create("Splash", &canvas->GetTransform());
    engine::RectTransform* splashRect = splash->AddComponent<engine::RectTransform>();
    splash->AddComponent<SplashScreenLayout>()->canvasRectTransform = canvasRect;
    Frames(1);
    EXPECT_EQ(splashRect->SizeDelta(), (engine::Vec2{500, 500}));
}

}  // namespace
