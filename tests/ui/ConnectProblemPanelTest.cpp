#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/ConnectProblemPanel.h"

namespace {

/// The overlay hidden at first, as the settings window holds it; frames of an eighth of a real
/// second at a tenth of the game's speed, so that only real time can drive it.
struct ConnectProblemPanelTest : ::testing::Test {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::GameObject* overlay = nullptr;
    ConnectProblemPanel* panel = nullptr;

    void SetUp() override {
        overlay = world->CreateObject("overlay");
        overlay->SetActive(false);
        panel = overlay->AddComponent<ConnectProblemPanel>();
        panel->panelText = overlay->AddComponent<engine::Text>();
        engine::Time::SetTimeScale(0.1f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(0.125);
    }
    std::string Text() const { return panel->panelText->GetText(); }
};

TEST_F(ConnectProblemPanelTest, KeptOpenTheLoadingTextCyclesEveryFourRealSeconds) {
    overlay->SetActive(true);
    std::vector<std::string> seen;
    for (int second = 0; second < 9; ++second) {
        seen.push_back(Text());
        Frames(8);
    }
    const std::vector<std::string> expected{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING",
                                            "LOADING.", "LOADING..", "LOADING...", "LOADING"};
    EXPECT_EQ(seen, expected);
}

TEST_F(ConnectProblemPanelTest, ClosingWithoutAProblemHidesAtOnceWithoutTheMessage) {
    overlay->SetActive(true);
    Frames(12);
    panel->Close(false);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(Text(), "LOADING.");
}

TEST_F(ConnectProblemPanelTest, AProblemShowsTwoLinesForShowTimeThenHides) {
    overlay->SetActive(true);
    panel->Close(true);
    EXPECT_EQ(Text(), "INTERNET CONNECTION\nPROBLEM");
    Frames(7);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(Text(), "INTERNET CONNECTION\nPROBLEM");  // the loading text no longer runs
    Frames(1);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(ConnectProblemPanelTest, ReopeningDuringTheMessageCancelsTheCloseAndRestartsLoading) {
    overlay->SetActive(true);
    Frames(20);
    panel->Close(true);
    Frames(4);
    overlay->SetActive(false);
    overlay->SetActive(true);
    EXPECT_EQ(Text(), "LOADING");
    Frames(16);  // past the message's second: the cancelled close hides nothing
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(Text(), "LOADING..");
}

}  // namespace
