#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/TapToStart.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "services/consent/GdprConsentManager.h"
#include "services/network/NoInternetController.h"
#include "sim/IdleGame.h"
#include "sim/SimRun.h"

namespace {


/// The game with its network block (as the window plays it), on a profile whose network is cut.
struct NoInternetBlock : test::IdleGame {
    void SetUp() override {
        SimOptions options;
        options.level = 1;
        options.layoutEveryFrame = true;
        options.blockOffline = true;
        Start("offline", options, R"({"network": {"reachability": "none"}})");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->Frame();
    }
    Common::NoInternetController* Block() { return run->World().FindFirst<Common::NoInternetController>(); }
    bool PanelShows() {
        Common::NoInternetController* block = Block();
        engine::GameObject* panel = block ? block->noInternetPanel.Get() : nullptr;
        return panel && panel->ActiveInHierarchy();
    }
    void Reach(const char* reachability) {
        engine::Services::Local()->settings->Edit().network.reachability = reachability;
    }
};

TEST_F(NoInternetBlock, OfflineOnceConsentIsSettledTheGameStopsBehindThePanelUntilTheNetworkIsBack) {
    // Before consent nothing is blocked: the level loads and its start screen waits.
    Frames(10);
    EXPECT_FALSE(Velmoran::GDPR::GdprConsentManager::IsGDPRVerified);
    EXPECT_FALSE(PanelShows());
    for (int i = 0; i < 300 && !Velmoran::GDPR::GdprConsentManager::IsGDPRVerified; ++i) Frames(1);
    ASSERT_TRUE(Velmoran::GDPR::GdprConsentManager::IsGDPRVerified);
    Frames(1);
    ASSERT_TRUE(PanelShows()) << "offline when consent came: the notice shows at once";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::Time::FixedStep(), 0.0f);
    ASSERT_TRUE(run->View().WaitingForTap()) << "the block holds over the level's scene";

    // The notice covers the start screen: a tap on it starts nothing.
    TapToStart* tap = run->View().StartScreen();
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(engine::UiInput::PressButton(*tap->startButton.Get()));
    const double frozenAt = run->Now();
    Frames(60);
    EXPECT_EQ(run->Now(), frozenAt) << "game time went on behind the notice";
    EXPECT_TRUE(run->View().WaitingForTap());

    Reach("local");
    Frames(12);  // the watcher looks ten times a real second
    EXPECT_FALSE(PanelShows());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_GT(engine::Time::FixedStep(), 0.0f);
    EXPECT_GT(run->Now(), frozenAt);
    EXPECT_TRUE(engine::UiInput::PressButton(*tap->startButton.Get())) << "the start screen takes its tap again";

    // Cut again mid-race: frozen again, and the step restored afterwards is the game's own.
    const float step = engine::Time::FixedStep();
    Frames(60);
    Reach("none");
    Frames(12);
    EXPECT_TRUE(PanelShows());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Reach("carrier");
    Frames(12);
    EXPECT_FALSE(PanelShows());
    EXPECT_EQ(engine::Time::FixedStep(), step);
}

}  // namespace
