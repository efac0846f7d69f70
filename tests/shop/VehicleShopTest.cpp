/*
 * Plays the vehicle shop through its button handlers and checks coins, ownership, stored text,
 * screens and racers afterwards. Most tests set the records, call Start, open the shop, tap tiles
 * and then press a button. A write observer counts saves, so a refused purchase can be shown to
 * write nothing, and one test replaces that observer to kill a forked copy of the game in the
 * middle of a purchase.
 */
#include <signal.h>
#include <sys/wait.h>

#include "shop/ShopFixture.h"

namespace {

using Type = ShopPanel::BuyButtonType;

struct VehicleShopTest : test::ShopScene {
    // Grows with each observed write, including those made while opening, so a test sets it to
    // zero just before the action it measures.
    int saves = 0;
    // The observer captures nothing and reaches the running fixture through this pointer, so the
    // pointer must be set for as long as the observer is installed.
    static inline VehicleShopTest* current = nullptr;

    void SetUp() override {
        ShopScene::SetUp();
        current = this;
        engine::Preferences::writeObserver = [](const engine::Preferences::Write&) { ++current->saves; };
    }
    void TearDown() override {
        // Removed before `current` is cleared, because a write seen after that would go through a
        // null pointer.
        engine::Preferences::writeObserver = nullptr;
        current = nullptr;
        ShopScene::TearDown();
    }
    // Taps go through the tile, as a player's would, so the index must have a tile. Ids without
    // one are passed to SelectedSkin instead.
    void TapItem(int i) { VehiclePanel().shopItems[static_cast<size_t>(i)]->SELECTEVENT(); }
    void TapSkin(int k) { VehiclePanel().shopSkins[static_cast<size_t>(k)]->SELECTEVENT(); }
    ShopItem& Tile(int i) { return *VehiclePanel().shopItems[static_cast<size_t>(i)]; }
};

TEST_F(VehicleShopTest, TilesLockBelowTheirLevelAndUnlockAtIt) {
    // One below the boat's unlock level of 10. Setting 10 further down checks that the limit
    // itself counts as reached.
    gameData.levelLoop = 9;
    gameData.coin = 150;  // covers skin 1 of the boat (unlocked from level 10)
    Start();
    vehicleShop->SHOPOPEN();
    EXPECT_TRUE(Tile(1).isClose);
    EXPECT_EQ(TextOf(Tile(1).unlockLevelText), "Lvl 10");
    EXPECT_TRUE(Shown(Tile(1).unlockLevelText->GetGameObject()));
    EXPECT_FALSE(Tile(1).isAttention);        // the tile's mark waits for the level
    EXPECT_TRUE(Shown(vehicleShop->attention));  // the open button's does not
    EXPECT_FALSE(Tile(0).isClose);
    EXPECT_TRUE(Tile(0).isAttention);  // skin 1 of the moto costs 100
    EXPECT_FALSE(Tile(2).isClose);     // level 3 reached

    vehicleShop->SHOPCLOSE();
    // Lets the closing movement end before the shop is opened again.
    Seconds(1);
    gameData.levelLoop = 10;
    vehicleShop->SHOPOPEN();
    EXPECT_FALSE(Tile(1).isClose);
    EXPECT_FALSE(Shown(Tile(1).unlockLevelText->GetGameObject()));
    EXPECT_TRUE(Tile(1).isAttention);
}

TEST_F(VehicleShopTest, BuyingWithTheExactPriceLeavesNoCoinsAndSavesBothRecords) {
    gameData.coin = 200;
    Start();
    vehicleShop->SHOPOPEN();
    TapItem(0);
    // The free skin 0 is not counted: the moto has four skins, yet the counter runs from 0/3 to
    // 1/3 with the purchase.
    EXPECT_EQ(TextOf(VehiclePanel().counterText), "0/3");
    TapSkin(2);
    EXPECT_EQ(VehiclePanel().ShownButton(), Type::Price);
    EXPECT_EQ(TextOf(VehiclePanel().buyPriceText), "200");
    EXPECT_TRUE(VehiclePanel().buyButton->IsInteractable());

    vehicleShop->BUYBUTTON();
    EXPECT_EQ(gameData.coin, 0);
    EXPECT_EQ(TextOf(ui->coinPanel->coinText), "0");
    EXPECT_EQ(TextOf(VehiclePanel().counterText), "1/3");
    EXPECT_EQ(VehiclePanel().ShownButton(), Type::Selected);
    EXPECT_EQ(TextOf(VehiclePanel().selectText), "SELECTED");
    EXPECT_FALSE(Shown(vehicleShop->attention));  // nothing left that 0 coins buy
    EXPECT_NE(Stored("data").find(R"("coin":0)"), std::string::npos) << Stored("data");
    // Buying also puts the skin in use: the index becomes 2, and flag 2 joins flag 0.
    EXPECT_EQ(Stored("VehicleData_Moto"), R"({"skinSelectedIndex":2,"skinEnabled":[true,false,true,false]})");

    // The racer wears it once the shop closes.
    EXPECT_EQ(WornSkin(0), 0);
    vehicleShop->SHOPCLOSE();
    EXPECT_EQ(WornSkin(0), 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Killed between the purchase's two writes (the record and the coins), the game loses the
// whole purchase on restart, never the coins alone.
TEST_F(VehicleShopTest, AKillInTheMiddleOfAPurchaseLosesTheWholePurchase) {
    gameData.coin = 300;
    Start();
    vehicleShop->SHOPOPEN();
    TapSkin(1);
    // Taken after opening and tapping, so the comparison covers only what the purchase writes.
    const std::string coinsBefore = Stored("data");
    const std::string skinsBefore = Stored("VehicleData_Moto");
    // The child gets its own copy of memory but shares the folder on disk. Its purchase therefore
    // leaves the parent's coins and flags alone, and only stored changes could show here.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        engine::Log::SetListener(nullptr);
        // Kills the child at the first observed write. SIGKILL cannot be caught, so no destructor
        // or exit handler gets to finish the work.
        engine::Preferences::writeObserver = [](const engine::Preferences::Write&) { raise(SIGKILL); };
        vehicleShop->BUYBUTTON();
        // Reached only if no write was observed. The normal exit then fails the signal check
        // below, and _exit skips the exit handlers copied from the parent.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(Stored("data"), coinsBefore);
    EXPECT_EQ(Stored("VehicleData_Moto"), skinsBefore);

    // The parent still has 300 coins and skin 1 unbought, so the same purchase goes through here
    // and leaves 200.
    vehicleShop->BUYBUTTON();  // uninterrupted, both land
    EXPECT_NE(Stored("data").find(R"("coin":200)"), std::string::npos) << Stored("data");
    EXPECT_EQ(Stored("VehicleData_Moto"), R"({"skinSelectedIndex":1,"skinEnabled":[true,true,false,false]})");
}

TEST_F(VehicleShopTest, APurchaseThatCannotHappenChangesAndSavesNothing) {
    struct Case {
        const char* what;
        int coins;
        int levelLoop;
        int item;
        int skin;
    };
    // Each case fails for one reason: the skin is already owned, 99 coins do not cover 100, level
    // 9 is below 10, or skin 7 lies outside 0 to 3.
    for (const Case& c : {Case{"owned skin", 1000, 20, 0, 0}, Case{"one coin short", 99, 20, 0, 1},
                          Case{"vehicle locked until level 10", 1000, 9, 1, 1},
                          Case{"skin beyond the vehicle's", 1000, 20, 0, 7}}) {
        SCOPED_TRACE(c.what);
        gameData.coin = c.coins;
        gameData.levelLoop = c.levelLoop;
        Start();
        vehicleShop->SHOPOPEN();
        TapItem(c.item);
        // Called directly because skin 7 has no tile to tap.
        vehicleShop->SelectedSkin(c.skin);
        // Applies to the two cases with an unowned skin that exists, where the button must be
        // disabled as well.
        if (c.skin == 1) {
            EXPECT_FALSE(VehiclePanel().buyButton->IsInteractable());
        }
        // Taken after the selection, so anything saved while opening or choosing is in both
        // snapshots.
        const std::string before = Stored("VehicleData_Moto") + Stored("VehicleData_Boat") + Stored("data");
        const std::vector<bool> owned = vehicles[static_cast<size_t>(c.item)]->data.skinEnabled;
        saves = 0;
        // Pressing it anyway shows that the handler itself refuses, not just the disabled button.
        vehicleShop->BUYBUTTON();
        EXPECT_EQ(gameData.coin, c.coins);
        EXPECT_EQ(vehicles[static_cast<size_t>(c.item)]->data.skinEnabled, owned);
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(Stored("VehicleData_Moto") + Stored("VehicleData_Boat") + Stored("data"), before);
        // The cases share one scene, so the shop is closed and the movement finished before the
        // next one starts.
        vehicleShop->SHOPCLOSE();
        Seconds(1);
    }
}

TEST_F(VehicleShopTest, SelectingAnOwnedSkinPutsItInUseAndAnUnownedOneIsRefused) {
    // Skin 1 is owned before the shop opens, so tapping it offers Select instead of a price.
    vehicles[0]->data.skinEnabled = {true, true, false, false};
    Start();
    vehicleShop->SHOPOPEN();
    TapSkin(1);
    EXPECT_EQ(VehiclePanel().ShownButton(), Type::Select);
    vehicleShop->SELECTBUTTON();
    EXPECT_EQ(VehiclePanel().ShownButton(), Type::Selected);
    EXPECT_EQ(Stored("VehicleData_Moto"), R"({"skinSelectedIndex":1,"skinEnabled":[true,true,false,false]})");
    vehicleShop->SelectedSkin(3);  // no tile shows it, the shop still refuses it
    vehicleShop->SELECTBUTTON();
    // Skin 3 is unowned, so the index stays at 1 and the stored record is unchanged.
    EXPECT_EQ(vehicles[0]->data.skinSelectedIndex, 1);
    EXPECT_EQ(Stored("VehicleData_Moto"), R"({"skinSelectedIndex":1,"skinEnabled":[true,true,false,false]})");
}

TEST_F(VehicleShopTest, TheShowroomParksTheRacersAndCloseBringsThemBackDriving) {
    Start();
    vehicleShop->SHOPOPEN();
    EXPECT_TRUE(VehiclePanel().IsOpen());
    EXPECT_FALSE(Shown(vehicleShop->openButton));
    EXPECT_FALSE(Shown(characterShop->openButton));
    EXPECT_FALSE(Shown(ui->tapToStart->panel));
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    EXPECT_TRUE(player->vehicle->rb->IsKinematic());
    EXPECT_TRUE(enemy->vehicle->rb->IsKinematic());
    EXPECT_TRUE(showcase->platfromActive);
    // By now the track and the scenery have moved down to -100, out of the showroom's way.
    Seconds(0.6);
    EXPECT_NEAR(platforms->Position().y, -100.0f, 1e-3f);
    EXPECT_NEAR(environment->Position().y, -100.0f, 1e-3f);

    vehicleShop->SHOPCLOSE();
    EXPECT_FALSE(VehiclePanel().IsOpen());
    EXPECT_TRUE(Shown(vehicleShop->openButton));
    EXPECT_TRUE(Shown(characterShop->openButton));
    EXPECT_TRUE(Shown(ui->tapToStart->panel));
    EXPECT_FALSE(showcase->platfromActive);
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());  // the racers come back with the track
    // The racers become active and leave the kinematic state only once the track is back at height
    // 0.
    Seconds(0.6);
    EXPECT_NEAR(platforms->Position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(environment->Position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    EXPECT_TRUE(enemy->GetGameObject().ActiveSelf());
    EXPECT_FALSE(player->vehicle->rb->IsKinematic());
    EXPECT_FALSE(enemy->vehicle->rb->IsKinematic());
}

TEST_F(VehicleShopTest, SwitchingToTheCharacterShopAndBackKeepsOneShopOpen) {
    Start();
    vehicleShop->SHOPOPEN();
    // The switch goes straight from one panel to the other: the showcase stays up, the racers stay
    // parked and neither open button returns.
    vehicleShop->CHARACTERPANELBUTTON();
    EXPECT_FALSE(VehiclePanel().IsOpen());
    EXPECT_TRUE(CharacterPanel().IsOpen());
    EXPECT_FALSE(Shown(vehicleShop->openButton));
    EXPECT_FALSE(Shown(characterShop->openButton));
    EXPECT_TRUE(showcase->platfromActive);
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());

    characterShop->VEHICLEPANELBUTTON();
    EXPECT_TRUE(VehiclePanel().IsOpen());
    EXPECT_FALSE(CharacterPanel().IsOpen());
    // Closing after the round trip must still restore both racers, even though they were parked by
    // the first opening.
    vehicleShop->SHOPCLOSE();
    Seconds(0.6);
    EXPECT_FALSE(VehiclePanel().IsOpen());
    EXPECT_FALSE(CharacterPanel().IsOpen());
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    EXPECT_TRUE(enemy->GetGameObject().ActiveSelf());
}

TEST_F(VehicleShopTest, TheRaceStartHidesBothShopsForTheRestOfTheLevel) {
    Start();
    // Raises the event directly, without a race. The checks look at the panels' root objects, not
    // just the Screen child that opening and closing would toggle.
    EventManager::VehicleStartRace.Raise();
    EXPECT_FALSE(VehiclePanel().GetGameObject().ActiveSelf());
    EXPECT_FALSE(CharacterPanel().GetGameObject().ActiveSelf());
}

}  // namespace
