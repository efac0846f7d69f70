#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class CharacterShop;
class ShopItem;
class ShopSkin;
class VehicleShop;

/// A shop's screen: its item and skin rows, the one action area (select, selected, price, or
/// the social-video unlock) and the counter. It routes tile taps to the shop that owns it, and
/// hides itself for the rest of the level once the race starts.
class ShopPanel : public engine::Behaviour {
public:
    enum class BuyButtonType : int32_t {
        Selected = 0,
        Select = 1,
        Price = 2,
        Tiktok = 3,
    };

    /// Exactly one of the two is set.
    engine::Ref<VehicleShop> vehicleShop;
    engine::Ref<CharacterShop> characterShop;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> selectedButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> tiktokButton;
    engine::Ref<engine::Text> selectText;
    engine::Ref<engine::Text> buyPriceText;
    /// Owned skins of the vehicle, "n/m".
    engine::Ref<engine::Text> counterText;
    /// In index order.
    std::vector<engine::Ref<ShopItem>> shopItems;
    std::vector<engine::Ref<ShopSkin>> shopSkins;

    void SetActivePanel(bool value);
    /// The select and buy buttons both take `interactable`, shown or not.
    void SetBuyButton(BuyButtonType type, int price, bool interactable);
    void WriteCounter(int currentID, int maxID);
    /// A tapped item tile: the row is unselected, then the shop considers the item.
    void ItemSelectControl(int selectedItemId);
    void SkinSelectControl(int selectedSkinId);
    /// Hides the panel's own object.
    void InActive();

    /// What the action area shows now (for the scene and the headless runs).
    BuyButtonType ShownButton() const { return shownButton; }
    bool IsOpen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BuyButtonType shownButton = BuyButtonType::Selected;
};
