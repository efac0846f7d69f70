/*
 * Plays the driver shop the way a player would: coins are set, the shop is opened, a tile is
 * selected and a button is pressed. Selecting changes the showcase and the button shown; buying
 * changes coins, ownership and the stored data at once. The racer on the track changes only when
 * the shop closes. One driver is unlocked by opening a web page instead of by coins, and the
 * attention mark on the open button is worked out from coins and prices.
 */
#include "shop/ShopFixture.h"

namespace {

using Type = ShopPanel::BuyButtonType;

struct CharacterShopTest : test::ShopScene {
    ShopItem& Tile(int i) { return *CharacterPanel().shopItems[static_cast<size_t>(i)]; }
    // Reads the first renderer of the first entry whichever tile is selected, which is enough to
    // tell the dull material from the normal one.
    const engine::MaterialPtr& ShowcaseMaterial() const {
        return showcase->characterMeshDatas[0].skinnedMeshRenderer[0]->SharedMaterial();
    }
};

TEST_F(CharacterShopTest, APricedDriverShowsItsLockDullAndItsPrice) {
    // Less than the price of 200, so the price is shown but the button cannot be pressed.
    gameData.coin = 50;
    Start();
    characterShop->SHOPOPEN();
    Tile(2).SELECTEVENT();
    EXPECT_TRUE(Tile(2).isClose);
    // This driver is locked by price and not by level, so the level text stays hidden.
    EXPECT_FALSE(Shown(Tile(2).unlockLevelText->GetGameObject()));
    EXPECT_EQ(ShowcaseMaterial(), dull);
    EXPECT_EQ(CharacterPanel().ShownButton(), Type::Price);
    EXPECT_EQ(TextOf(CharacterPanel().buyPriceText), "200");
    EXPECT_FALSE(CharacterPanel().buyButton->IsInteractable());
    EXPECT_TRUE(Shown(Tile(0).purchased));
    EXPECT_FALSE(Tile(0).isClose);
}

TEST_F(CharacterShopTest, BuyingWithTheExactPriceDressesTheRacerAfterClosing) {
    // Exactly the price: 100 - 100 leaves 0, so the comparison with the price has to include
    // equality.
    gameData.coin = 100;
    Start();
    characterShop->SHOPOPEN();
    Tile(1).SELECTEVENT();
    characterShop->BUYBUTTON();
    EXPECT_EQ(gameData.coin, 0);
    EXPECT_EQ(CharacterPanel().ShownButton(), Type::Selected);
    EXPECT_FALSE(Tile(1).isClose);
    EXPECT_TRUE(Shown(Tile(1).purchased));
    // The purchased mark shows the driver in use and not ownership: it leaves tile 0, although the
    // stored data below still has that driver enabled.
    EXPECT_FALSE(Shown(Tile(0).purchased));
    EXPECT_EQ(ShowcaseMaterial(), normal);
    EXPECT_EQ(Stored("CharacterData"), R"({"characterSelectedIndex":1,"characterEnabled":[true,true,false,false]})");
    EXPECT_NE(Stored("data").find(R"("coin":0)"), std::string::npos) << Stored("data");

    // A second tap on the same button buys nothing more.
    characterShop->BUYBUTTON();
    EXPECT_EQ(gameData.coin, 0);

    // The purchase is already stored, but the racer keeps the old driver until the shop closes.
    EXPECT_EQ(WornDriver(0), 0);
    characterShop->SHOPCLOSE();
    EXPECT_EQ(WornDriver(0), 1);
    EXPECT_EQ(WornDriver(2), 1);  // every model: the driver stays when the kind changes
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    EXPECT_TRUE(player->vehicle->rb->IsKinematic());  // until the track is back
    Seconds(0.6);
    EXPECT_FALSE(player->vehicle->rb->IsKinematic());
}

TEST_F(CharacterShopTest, TheSocialVideoDriverUnlocksOnlyThroughAnHttpsPageWithANetwork) {
    // More than enough for any price, so a refusal cannot be due to a lack of coins.
    gameData.coin = 1000;  // coins never buy it
    Start();
    characterShop->SHOPOPEN();
    Tile(3).SELECTEVENT();
    EXPECT_TRUE(Tile(3).isTiktok);
    // It has its own mark in place of the lock, and is shown in the normal material before it is
    // owned.
    EXPECT_FALSE(Tile(3).isClose);
    EXPECT_EQ(ShowcaseMaterial(), normal);
    EXPECT_EQ(CharacterPanel().ShownButton(), Type::Tiktok);
    characterShop->BUYBUTTON();
    EXPECT_EQ(gameData.coin, 1000);
    EXPECT_FALSE(characterShop->IsOwned(3));

    // Kept for comparison, to show that the refused attempts write nothing.
    const std::string before = Stored("CharacterData");
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    characterShop->TIKTOKBUTTON();
    EXPECT_FALSE(characterShop->IsOwned(3));

    // Mobile data counts as a network, so from here on only the address can be the reason for a
    // refusal.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    characterShop->socialVideoAddress = "http://video.example/@racer";
    characterShop->TIKTOKBUTTON();
    EXPECT_FALSE(characterShop->IsOwned(3));
    // Exactly one error: the attempt without a network is refused silently, and only the plain
    // http address is reported.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("http://video.example/@racer"), std::string::npos) << errors[0];
    EXPECT_EQ(Stored("CharacterData"), before);

    characterShop->socialVideoAddress = kPage;
    characterShop->TIKTOKBUTTON();
    EXPECT_EQ(engine::Application::LastOpenedURL(), kPage);
    EXPECT_TRUE(characterShop->IsOwned(3));
    EXPECT_FALSE(Shown(Tile(3).tiktok));
    EXPECT_FALSE(Tile(3).isTiktok);
    EXPECT_EQ(CharacterPanel().ShownButton(), Type::Selected);
    EXPECT_EQ(gameData.coin, 1000);
    // Unlocking also selects the driver, just as buying does. Drivers 1 and 2 stay locked.
    EXPECT_EQ(Stored("CharacterData"), R"({"characterSelectedIndex":3,"characterEnabled":[true,false,false,true]})");
}

TEST_F(CharacterShopTest, OpenButtonMarkFollowsTheCoins) {
    struct Case {
        int coins;
        bool marked;
    };
    Start();
    // The social-video driver counts by its price entry (50).
    for (const Case& c : {Case{0, false}, Case{49, false}, Case{50, true}, Case{100, true}}) {
        gameData.coin = c.coins;
        // The coins are set directly here, so the event is raised by hand to have the mark worked
        // out again.
        EventManager::ShopAttentionSolve.Raise();
        EXPECT_EQ(Shown(characterShop->attention), c.marked) << c.coins;
    }
}

}  // namespace
