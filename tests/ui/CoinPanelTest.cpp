/*
 * Checks through the race's UI fixture how the coin widget writes its number and how showing or
 * hiding it relates to that text.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/RaceUiFixture.h"

namespace {

TEST(CoinPanel, WritesPlainDecimalDigits) {
    test::RaceUi race({VehicleType::Motorcycle});
    GG_UI_CoinPanel& panel = *race.ui.coinPanel;
    // Large numbers get no separators, and a negative one keeps its minus sign.
    for (auto [coin, text] : {std::pair{0, "0"}, {7, "7"}, {1234567, "1234567"}, {-35, "-35"}}) {
        panel.WriteCoin(coin);
        EXPECT_EQ(panel.coinText->GetText(), text) << coin;
    }
}

TEST(CoinPanel, OpensAndClosesTheWidgetAndWritesEvenWhenClosing) {
    test::RaceUi race({VehicleType::Motorcycle});
    GG_UI_CoinPanel& panel = *race.ui.coinPanel;
    EXPECT_FALSE(panel.coinPanel->ActiveSelf()) << "hidden until the level starts";

    panel.OpenClosePanel(true, 250);
    EXPECT_TRUE(panel.coinPanel->ActiveSelf());
    EXPECT_EQ(panel.coinText->GetText(), "250");

    panel.OpenClosePanel(false, 90);
    EXPECT_FALSE(panel.coinPanel->ActiveSelf());
    EXPECT_EQ(panel.coinText->GetText(), "90") << "the text keeps the value while hidden";

    // Opening without a number leaves the text alone, so the 90 written while closing is still
    // there.
    panel.OpenClosePanel(true);
    EXPECT_EQ(panel.coinText->GetText(), "90");
}

}  // namespace
