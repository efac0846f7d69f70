#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "core/TapToStart.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "ui/RaceUiFixture.h"

namespace {

/// The row of a level offering three kinds, opened, with a log of what the buttons raise and
/// what every button shows at that moment.
struct Row : ::testing::Test {
    test::RaceUi race{{VehicleType::Motorcycle, VehicleType::SpeedBoat, VehicleType::Glider}};
    std::vector<std::string> log;
    static Row* current;

    void SetUp() override {
        current = this;
        race.ui.controlPanel->OpenPanel();
        race.ui.tapToStart->GetGameObject().SetActive(false);  // the race runs: the start screen is gone
        race.Frames(1);  // the buttons' first run shows the unselected pictures
        EventManager::AllButtonUnselected.Add(&Row::OnUnselected);
        EventManager::VehicleChange.Add(&Row::OnChange);
    }
    void TearDown() override {
        EventManager::AllButtonUnselected.Remove(&Row::OnUnselected);
        EventManager::VehicleChange.Remove(&Row::OnChange);
        current = nullptr;
    }
    // Subscribed after the buttons (they subscribed when the row opened), so these see the row
    // after the buttons' own handlers.
    static void OnUnselected() { current->log.push_back("unselected " + current->Marks()); }
    static void OnChange(VehicleType kind) {
        current->log.push_back("change " + std::string(ToString(kind)) + " " + current->Marks());
    }

    SelectButton& ButtonAt(size_t i) { return *race.ui.controlPanel->selectButtons.at(i); }
    bool Press(size_t i) {
        return engine::UiInput::PressButton(*ButtonAt(i).GetGameObject().GetComponent<engine::Button>());
    }
    /// One letter per button: S selected at scale 1.3, u unselected at scale 1, ? anything else.
    std::string Marks() {
        std::string marks;
        for (const auto& b : race.ui.controlPanel->selectButtons) {
            float scale = b->buttonImage->GetTransform().LocalScale().x;
            if (b->IsSelected() && scale == SelectButton::kSelectedScale)
                marks += 'S';
            else if (b->buttonImage->OverrideSprite() == b->s_unselected && scale == 1.0f)
                marks += 'u';
            else
                marks += '?';
        }
        return marks;
    }
};
Row* Row::current = nullptr;

TEST_F(Row, APressUnmarksAllThenRaisesTheKindThenMarksThePressedButton) {
    EXPECT_EQ(Marks(), "uuu");
    ASSERT_TRUE(Press(1));
    EXPECT_EQ(log, (std::vector<std::string>{"unselected uuu", "change SpeedBoat uuu"}));
    EXPECT_EQ(Marks(), "uSu");

    log.clear();
    ASSERT_TRUE(Press(2));
    // The vehicle change is raised while no button is marked; the new mark comes after it.
    EXPECT_EQ(log, (std::vector<std::string>{"unselected uuu", "change Glider uuu"}));
    EXPECT_EQ(Marks(), "uuS");
}

TEST_F(Row, PressingTheMarkedButtonAgainRaisesNothing) {
    ASSERT_TRUE(Press(0));
    log.clear();
    ASSERT_TRUE(Press(0));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Marks(), "Suu");
}

TEST_F(Row, MarkingWithoutAPressShowsOneFrameLaterAndRaisesNothing) {
    ButtonAt(2).SetSelectButtonImage();
    EXPECT_EQ(Marks(), "uuu");
    race.Frames(1);
    EXPECT_EQ(Marks(), "uuS");
    EXPECT_TRUE(log.empty());
}

TEST_F(Row, AHiddenRowOrAButtonWithItsImageOffTakesNoPress) {
    ButtonAt(0).buttonImage->SetEnabled(false);
    EXPECT_FALSE(Press(0));
    race.ui.controlPanel->ClosePanel();
    EXPECT_FALSE(Press(1));
    EXPECT_TRUE(log.empty());
}

}  // namespace
