#pragma once

#include <string>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "shop/Showroom.h"

namespace engine {
class GameObject;
}
class CharacterData;
class GameManager;
class ShopPanel;

/// Sells the drivers. Opens from the start screen into the showroom, where a tile per driver
/// chooses who stands on the pedestal (dull while not owned). Drivers are bought with coins,
/// except the social-video ones, which visiting the publisher's social-video page unlocks.
/// A purchase takes the coins and grants the driver in one save, and is refused when the driver
/// is owned, is a social-video one, or is not affordable.
class CharacterShop : public engine::Behaviour {
public:
    engine::Ref<ShopPanel> shopPanel;
    /// The run's record; not owned.
    CharacterData* characterData = nullptr;
    engine::Ref<engine::GameObject> openButton;
    engine::Ref<engine::GameObject> attention;
    engine::MaterialPtr characterMaterial;
    engine::MaterialPtr characterMaterialUnlit;
    int selectedCharacterID = 0;
    Showroom scene;
    /// The publisher's social-video profile page (content setting).
    std::string socialVideoAddress;

    void SetVariable(GameManager* gm);
    void OpenCloseButton(bool active);
    void SHOPOPEN();
    void SHOPCLOSE();
    void VEHICLEPANELBUTTON();
    void SelectedItem(int id);
    void BUYBUTTON();
    void SELECTBUTTON();
    void TIKTOKBUTTON();
    void ShopAttentionSolve();

    bool IsOwned(int id) const;
    bool IsSocialVideo(int id) const;
    bool CanBuy(int id) const;
    bool IsOpen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Count() const;
    int Price(int id) const;
    int Coins() const;
    void ShopStart();
    void DressRacer() const;
    void CalculateShopItemLock();
    void CalculateShopItemPurchased();
    void CalculateShopItemTiktok();
    void CalculateCharacterColor(int id);
    void BuyButtonSolve();
};
