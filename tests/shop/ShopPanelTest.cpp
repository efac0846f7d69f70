/*
 * Checks the small parts of the shop screen without a shop behind them: a tile's lock and badge,
 * the panel's action area and counter, and the address check for the social video page. The
 * fixture builds one panel and one tile in a world that is never ticked, so the expectations rest
 * on direct calls and not on elapsed time. The address test uses no fixture at all.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/ShopItem.h"
#include "shop/ShopPanel.h"
#include "shop/SocialVideoPage.h"

namespace {

// A bare panel and one tile: the screen blocks on their own.
struct ShopBlocks : ::testing::Test {
    // Held by value, so it is destroyed with the fixture and no TearDown is needed.
    engine::World world;
    ShopPanel* panel = nullptr;
    ShopItem* tile = nullptr;

    static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name) {
        return engine::GameObject::Create(name, &parent.GetTransform());
    }

    // The tile is not linked to the panel, and the panel has no shop. The tests therefore call
    // Select, Unselect and SetBuyButton directly instead of tapping.
    void SetUp() override {
        engine::World::BuildScope scope(world);
        engine::GameObject* root = engine::GameObject::Create("Panel");
        panel = root->AddComponent<ShopPanel>();
        panel->selectedButton = Child(*root, "Select")->AddComponent<engine::Button>();
        panel->buyButton = Child(*root, "Buy")->AddComponent<engine::Button>();
        panel->tiktokButton = Child(*root, "Social video")->AddComponent<engine::Button>();
        panel->selectText = Child(*root, "Select text")->AddComponent<engine::Text>();
        panel->buyPriceText = Child(*root, "Price")->AddComponent<engine::Text>();
        panel->counterText = Child(*root, "Counter")->AddComponent<engine::Text>();
        engine::GameObject& node = *Child(*root, "Tile");
        tile = node.AddComponent<ShopItem>();
        tile->panel = &node.GetTransform();
        tile->unlockLevelText = Child(node, "Level")->AddComponent<engine::Text>();
        tile->tiktok = Child(node, "Badge");
        tile->close = Child(node, "Lock");
        tile->selectBackground = Child(node, "Selected");
        tile->unselectBackground = Child(node, "Unselected");
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->GetGameObject().ActiveSelf(); }
};

TEST_F(ShopBlocks, LockShowsItsLevelOnlyWhenItHasOne) {
    struct Case {
        bool locked;
        int level;
        bool levelShown;
        const char* text;
    };
    // Level 0 means there is no level to name: the lock shows without a text. Level 7 shows "Lvl
    // 7", and an unlocked tile hides both the lock and the text.
    for (const Case& c : {Case{true, 0, false, ""}, Case{true, 7, true, "Lvl 7"}, Case{false, 0, false, ""}}) {
        // The cases share one tile. Without this reset, the third case could still read "Lvl 7"
        // from the second.
        tile->unlockLevelText->SetText("");
        tile->SetActiveLock(c.locked, c.level);
        EXPECT_EQ(tile->isClose, c.locked);
        EXPECT_EQ(tile->close->ActiveSelf(), c.locked);
        EXPECT_EQ(tile->unlockLevelText->GetGameObject().ActiveSelf(), c.levelShown) << c.level;
        EXPECT_EQ(tile->unlockLevelText->GetText(), c.text);
    }
}

TEST_F(ShopBlocks, ASelectedSocialVideoTileHidesItsBadgeUntilUnselected) {
    tile->SetActiveTiktok(true);
    tile->Select();
    EXPECT_FALSE(tile->tiktok->ActiveSelf());
    EXPECT_TRUE(tile->selectBackground->ActiveSelf());
    EXPECT_FALSE(tile->unselectBackground->ActiveSelf());
    tile->Unselect();
    EXPECT_TRUE(tile->tiktok->ActiveSelf());
    EXPECT_FALSE(tile->selectBackground->ActiveSelf());
    // A tile without the badge never shows it.
    tile->SetActiveTiktok(false);
    // The pair is repeated because Unselect is the step that brought the badge back above.
    tile->Select();
    tile->Unselect();
    EXPECT_FALSE(tile->tiktok->ActiveSelf());
}

TEST_F(ShopBlocks, TheActionAreaShowsOneButtonAndBothTakeTheInteractableFlag) {
    // The price is written as plain digits. The flag reaches the hidden select button as well, so
    // a later switch of buttons does not show a stale state.
    panel->SetBuyButton(ShopPanel::BuyButtonType::Price, 250, false);
    EXPECT_TRUE(Shown(panel->buyButton));
    EXPECT_FALSE(Shown(panel->selectedButton));
    EXPECT_FALSE(Shown(panel->tiktokButton));
    EXPECT_EQ(panel->buyPriceText->GetText(), "250");
    EXPECT_FALSE(panel->buyButton->IsInteractable());
    EXPECT_FALSE(panel->selectedButton->IsInteractable());

    panel->SetBuyButton(ShopPanel::BuyButtonType::Select, 0, true);
    EXPECT_TRUE(Shown(panel->selectedButton));
    EXPECT_FALSE(Shown(panel->buyButton));
    EXPECT_EQ(panel->selectText->GetText(), "SELECT");
    EXPECT_TRUE(panel->buyButton->IsInteractable());
    // Select and Selected share one button and differ only in its text.
    panel->SetBuyButton(ShopPanel::BuyButtonType::Selected, 0, true);
    EXPECT_EQ(panel->selectText->GetText(), "SELECTED");

    panel->SetBuyButton(ShopPanel::BuyButtonType::Tiktok, 0, true);
    EXPECT_TRUE(Shown(panel->tiktokButton));
    EXPECT_FALSE(Shown(panel->selectedButton));
    EXPECT_FALSE(Shown(panel->buyButton));

    // An unknown value only sets the flag.
    panel->SetBuyButton(static_cast<ShopPanel::BuyButtonType>(9), 0, false);
    EXPECT_TRUE(Shown(panel->tiktokButton));
    EXPECT_FALSE(panel->buyButton->IsInteractable());
}

TEST_F(ShopBlocks, CounterReadsOwnedSlashTotal) {
    panel->WriteCounter(0, 3);
    EXPECT_EQ(panel->counterText->GetText(), "0/3");
    panel->WriteCounter(12, 40);
    EXPECT_EQ(panel->counterText->GetText(), "12/40");
}

TEST(SocialVideoPage, OnlyHttpsAddressesWithAHostAreOpened) {
    struct Case {
        const char* address;
        bool accepted;
    };
    for (const Case& c : {Case{"https://video.example/@racer", true}, Case{"https://video.example", true},
                          Case{"http://video.example/@racer", false}, Case{"https:///path", false},
                          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                          Case{"https://video.example/a b", false}, Case{"", false},
                          Case{"HTTPS://video.example", false}, Case{"-https://video.example", false}})
        EXPECT_EQ(IsSocialVideoAddress(c.address), c.accepted) << c.address;
}

}  // namespace
