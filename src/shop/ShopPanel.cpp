/*
 * Shows a shop's state and carries taps back to that shop. The shop sets the action button, price
 * and counter; the item and skin tiles call the two control methods, which clear the row and
 * forward the index to whichever shop is set. The race-start event, heard while the component is
 * enabled, switches off the component's own object, whereas SetActivePanel switches the separate
 * panel reference.
 */
#include "shop/ShopPanel.h"

#include <string>

#include "core/EventManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/CharacterShop.h"
#include "shop/ShopItem.h"
#include "shop/ShopSkin.h"
#include "shop/VehicleShop.h"

namespace {
void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}
void Write(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}
}  // namespace

void ShopPanel::OnEnable() { EventManager::VehicleStartRace.Add(this, &ShopPanel::InActive); }

void ShopPanel::OnDisable() { EventManager::VehicleStartRace.Remove(this, &ShopPanel::InActive); }

void ShopPanel::SetActivePanel(bool value) {
    if (panel) panel->SetActive(value);
}

// Asks for activity in the hierarchy, so a panel switched on under an inactive parent counts as
// closed.
bool ShopPanel::IsOpen() const { return panel && panel->ActiveInHierarchy(); }

void ShopPanel::SetBuyButton(BuyButtonType type, int price, bool interactable) {
    if (selectedButton) selectedButton->SetInteractable(interactable);
    if (buyButton) buyButton->SetInteractable(interactable);
    switch (type) {
        case BuyButtonType::Selected:
        case BuyButtonType::Select:
            Show(selectedButton, true);
            Show(buyButton, false);
            Show(tiktokButton, false);
            Write(selectText, type == BuyButtonType::Selected ? "SELECTED" : "SELECT");
            break;
        case BuyButtonType::Price:
            Show(selectedButton, false);
            Show(buyButton, true);
            Show(tiktokButton, false);
            Write(buyPriceText, std::to_string(price));
            break;
        case BuyButtonType::Tiktok:
            Show(selectedButton, false);
            Show(buyButton, false);
            Show(tiktokButton, true);
            break;
        // An unknown type leaves the visible buttons and shownButton as they were, though the
        // interactable state above has already been applied.
        default: return;
    }
    shownButton = type;
}

void ShopPanel::WriteCounter(int currentID, int maxID) {
    Write(counterText, std::to_string(currentID) + "/" + std::to_string(maxID));
}

void ShopPanel::ItemSelectControl(int selectedItemId) {
    for (const engine::Ref<ShopItem>& item : shopItems)
        if (item) item->Unselect();
    // The vehicle shop gets a second call for the item's skin row; the driver shop has no such
    // row.
    if (VehicleShop* shop = vehicleShop.Get()) {
        shop->SelectedItem(selectedItemId);
        shop->SetShopSkins(selectedItemId);
    }
    if (CharacterShop* shop = characterShop.Get()) shop->SelectedItem(selectedItemId);
}

void ShopPanel::SkinSelectControl(int selectedSkinId) {
    for (const engine::Ref<ShopSkin>& skin : shopSkins)
        if (skin) skin->Unselect();
    if (VehicleShop* shop = vehicleShop.Get()) shop->SelectedSkin(selectedSkinId);
}

void ShopPanel::InActive() { GetGameObject().SetActive(false); }
