#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "shop/Showroom.h"

namespace engine {
class GameObject;
}
class GameManager;
class ShopPanel;
class VehicleData;

/// Sells the vehicles' skins. Opens from the start screen into the showroom, where a tile per
/// vehicle kind and a tile per skin choose what the pedestal shows; the action button buys or
/// puts in use the skin shown. A purchase takes the coins and grants the skin in one save, and
/// is refused when the skin is owned, not affordable, or its vehicle is locked until a later level.
class VehicleShop : public engine::Behaviour {
public:
    engine::Ref<ShopPanel> shopPanel;
    /// By item id; not owned (the records live for the whole run).
    std::vector<VehicleData*> vehicleDatas;
    engine::Ref<engine::GameObject> openButton;
    /// On the open button: something can be bought now.
    engine::Ref<engine::GameObject> attention;
    int selectedItemID = 0;
    int selectedSkinID = 0;
    Showroom scene;

    void SetVariable(GameManager* gm);
    void LoadData();
    void OpenCloseButton(bool active);
    void SHOPOPEN();
    void SHOPCLOSE();
    void CHARACTERPANELBUTTON();
    void SelectedItem(int id);
    void SetShopSkins(int itemIndex);
    void SelectedSkin(int id);
    void BUYBUTTON();
    void SELECTBUTTON();
    void ShopAttentionSolve();

    /// The player's level counter has not reached the vehicle's unlock level.
    bool IsLocked(int itemId) const;
    /// Not owned, affordable, and its vehicle not locked: what the buy button offers.
    bool CanBuy(int itemId, int skinId) const;
    bool IsOpen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VehicleData* Vehicle(int itemId) const;
    int Coins() const;
    bool HasAffordableSkin(const VehicleData& vehicle) const;
    void ShopStart();
    void TakeRacersVehicle();
    void UpdateRacerSkins() const;
    void CalculateShopItemLock();
    void CalculateShopItemAttention();
    void CalculateCounter();
    void BuyButtonSolve();
};
