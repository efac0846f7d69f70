/*
 * Checks the settings window of the level scene: its switches, its gear button, the gate against
 * hasty presses and the privacy form. Each test gets its own profile folder, local services and a
 * new world. Switch changes go to the preferences, so a restart is played by destroying the world,
 * reopening the same profile and calling Start again. Game events hide or show the gear, and the
 * privacy form's answer arrives some frames after its button is pressed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/InputController.h"
#include "platform/app/Application.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/SettingsBuilder.h"
#include "sound/SoundSettingSwitch.h"
#include "sound/SoundSwitches.h"
#include "ui/ConnectProblemPanel.h"
#include "ui/SettingsPanel.h"

namespace {

/// The settings as the level scene builds them, on a profile folder of their own (so that a
/// restart reads the stored switch back), with the game's input gate.
struct SettingsPanelTest : ::testing::Test {
    std::filesystem::path profile;
    std::unique_ptr<engine::World> world;
    SettingsPanel* settings = nullptr;

    void SetUp() override {
        // The seed and the test's name keep the folders of different tests apart, and removing the
        // folder first drops what an aborted run left behind.
        profile = std::filesystem::temp_directory_path() /
                  ("racer-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(profile);
        engine::Preferences::Open(profile);
        Install(engine::ServiceSettings{});
        Start();
    }
    void TearDown() override {
        // The world is destroyed while the services and the store still exist, as its objects may
        // use them until then.
        world.reset();
        engine::Services::Uninstall();
        engine::Preferences::CloseCurrent();
        // The override is global and would otherwise carry over into the next test.
        engine::Application::SetReachabilityOverride(std::nullopt);
        std::filesystem::remove_all(profile);
    }
    void Install(engine::ServiceSettings s) { engine::Services::InstallLocal(s); }
    /// A fresh level scene: the gate, the settings, one frame so that they first run.
    void Start() {
        // The old world is gone before the new one is made, so two scenes do not exist side by
        // side. Pointers into the old one, such as an earlier `settings`, are invalid from here.
        world.reset();
        world = std::make_unique<engine::World>();
        world->CreateObject("input")->AddComponent<InputController>();
        {
            engine::World::BuildScope scope(*world);
            settings = BuildSettingsPanel(engine::GameObject::Create("Canvas")->GetTransform());
        }
        world->Tick(1.0 / 60);
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world->Tick(seconds);
    }
    bool Open() const { return settings->panel->ActiveSelf(); }
    bool Gear() const { return settings->openButton->ActiveSelf(); }
    bool Off() const { return settings->ui_off->ActiveSelf(); }
};

TEST_F(SettingsPanelTest, AFreshInstallKeepsTheSceneLookAndTheFirstTapWritesTheResult) {
    EXPECT_FALSE(engine::Preferences::Current().HasKey("_VIBRATION"));
    EXPECT_FALSE(Off());  // the scene's look: on
    // The key is absent until the first tap, which flips the look on screen and stores the result:
    // -1 for off, 1 for on.
    settings->ONOFFBUTTON();
    EXPECT_TRUE(Off());
    EXPECT_EQ(engine::Preferences::Current().GetInt("_VIBRATION"), -1);
    settings->ONOFFBUTTON();
    EXPECT_EQ(engine::Preferences::Current().GetInt("_VIBRATION"), 1);
}

TEST_F(SettingsPanelTest, TheVibrationSwitchSurvivesARestart) {
    settings->ONOFFBUTTON();
    ASSERT_TRUE(Off());
    world.reset();
    engine::Preferences::CloseCurrent();  // the game quits

    engine::Preferences::Open(profile);  // and starts again on the same profile
    EXPECT_EQ(engine::Preferences::Current().GetInt("_VIBRATION"), -1);
    Start();
    EXPECT_TRUE(Off());
}

TEST_F(SettingsPanelTest, TheSoundAndMusicSwitchesAreStoredAndShownAgainAfterARestart) {
    // The switches of the open window.
    const auto find = [&](SoundSettingSwitch::Which which) {
        // Searches anew at each call, because a restart replaces the switches and pointers kept
        // from before it would dangle.
        for (SoundSettingSwitch* s : world->FindAll<SoundSettingSwitch>())
            if (s->which == which) return s;
        return static_cast<SoundSettingSwitch*>(nullptr);
    };
    EXPECT_FALSE(engine::Preferences::Current().HasKey(SoundSwitches::kSoundKey));
    Frames(45);  // past the input gate
    settings->SETTINGSOPEN();
    SoundSettingSwitch* sound = find(SoundSettingSwitch::Which::Sound);
    SoundSettingSwitch* music = find(SoundSettingSwitch::Which::Music);
    ASSERT_TRUE(sound && music);
    EXPECT_FALSE(sound->offLook->ActiveSelf()) << "sound is on until the player says otherwise";
    music->Toggle();
    EXPECT_TRUE(music->offLook->ActiveSelf());
    EXPECT_FALSE(sound->offLook->ActiveSelf());
    EXPECT_EQ(engine::Preferences::Current().GetInt(SoundSwitches::kMusicKey), SoundSwitches::kOff);
    // Toggling the music writes its own key alone; the sound stays without a stored value and so
    // keeps its default.
    EXPECT_FALSE(engine::Preferences::Current().HasKey(SoundSwitches::kSoundKey));

    world.reset();
    engine::Preferences::CloseCurrent();  // the game quits and starts again on the same profile
    engine::Preferences::Open(profile);
    Start();
    Frames(45);
    settings->SETTINGSOPEN();
    ASSERT_TRUE(find(SoundSettingSwitch::Which::Music) && find(SoundSettingSwitch::Which::Sound));
    EXPECT_TRUE(find(SoundSettingSwitch::Which::Music)->offLook->ActiveSelf());
    EXPECT_FALSE(find(SoundSettingSwitch::Which::Sound)->offLook->ActiveSelf());
    find(SoundSettingSwitch::Which::Music)->Toggle();
    EXPECT_TRUE(SoundSwitches::IsMusicOn());
}

TEST_F(SettingsPanelTest, OpeningAndClosingCloseTheInputGateForSevenTenths) {
    settings->SETTINGSOPEN();
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Gear());
    // 30 frames are 0.5 s, still inside the gate's 0.7 s; 15 more make 0.75 s. The press dropped
    // in between does not restart the wait, or the next one would be dropped too.
    Frames(30);
    settings->SETTINGSCLOSE();  // within 0.7 s: dropped
    EXPECT_TRUE(Open());
    Frames(15);
    settings->SETTINGSCLOSE();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Gear());
    Frames(30);
    settings->SETTINGSOPEN();  // the gear within 0.7 s of closing does nothing
    EXPECT_FALSE(Open());
    Frames(15);
    settings->SETTINGSOPEN();
    EXPECT_TRUE(Open());
}

TEST_F(SettingsPanelTest, GoneFromTheRaceOnAndWhileAShopIsOpen) {
    // A shop hides the gear just for its duration, and the camera's return to the game position
    // brings it back.
    EventManager::CameraShopPosition.Raise();
    EXPECT_FALSE(Gear());
    EventManager::CameraGamePosition.Raise();
    EXPECT_TRUE(Gear());

    settings->SETTINGSOPEN();
    // The start of the race closes even an open window, and it is final for this scene: the same
    // camera event that brought the gear back above no longer does.
    EventManager::VehicleStartRace.Raise();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Gear());
    EventManager::CameraGamePosition.Raise();  // the camera settling behind the racers
    EXPECT_FALSE(Gear());
}

TEST_F(SettingsPanelTest, ThePrivacyButtonShowsOnlyWhereTheConsentRulesAskForIt) {
    settings->SETTINGSOPEN();
    EXPECT_FALSE(settings->cmpButton->GetGameObject().ActiveSelf());

    engine::ServiceSettings required;
    required.consent.privacyOptionsRequired = true;
    // The scene is started again after the new services are installed, so the panel is built and
    // first run under these consent rules.
    Install(required);
    Start();
    settings->SETTINGSOPEN();
    EXPECT_TRUE(settings->cmpButton->GetGameObject().ActiveSelf());
}

TEST_F(SettingsPanelTest, ThePrivacyFormShownClosesTheOverlayAtOnce) {
    engine::ServiceSettings s;
    s.consent.privacyOptionsRequired = true;
    Install(s);
    Start();
    // Fixes the network state, so the result does not depend on the machine running the test.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    settings->SETTINGSOPEN();
    // Goes through the button's own event, which also covers the wiring made by the settings
    // builder.
    settings->cmpButton->onClick.Invoke();
    engine::GameObject& overlay = settings->connectProblemPanel->GetGameObject();
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_EQ(settings->connectProblemPanel->panelText->GetText(), "LOADING");
    // 40 frames are about 0.67 s, enough for the answer after 0.5 s. The overlay must be gone by
    // then, without a message in between.
    Frames(40);  // the form's answer arrives after half a second
    EXPECT_FALSE(overlay.ActiveSelf()) << settings->connectProblemPanel->panelText->GetText();
    EXPECT_TRUE(Open());
}

TEST_F(SettingsPanelTest, ThePrivacyFormNotShownReportsTheConnectionThenCloses) {
    engine::ServiceSettings s;
    s.consent.privacyOptionsRequired = true;
    Install(s);
    Start();
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    settings->SETTINGSOPEN();
    settings->cmpButton->onClick.Invoke();
    engine::GameObject& overlay = settings->connectProblemPanel->GetGameObject();
    // After the same 0.67 s the overlay is still up, now with the connection message in place of
    // "LOADING". A second later it has closed by itself, without a press.
    Frames(40);
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_EQ(settings->connectProblemPanel->panelText->GetText(), "INTERNET CONNECTION\nPROBLEM");
    Frames(60);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_TRUE(Open());  // the window stays
}

}  // namespace
