/*
 * Holds the look of an item tile and passes its tap to the panel. The flags remember what the shop
 * last asked for, apart from what is drawn, which lets Select hide the social-video badge and
 * Unselect bring it back.
 */
#include "shop/ShopItem.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "shop/ShopPanel.h"
#include "shop/ShopTileLook.h"

void ShopItem::SetItem(std::shared_ptr<const engine::Sprite> sprite) {
    if (itemImage) itemImage->SetSprite(std::move(sprite));
}

void ShopItem::SetActiveAttention(bool value) {
    isAttention = value;
    SetShown(attention, value);
}

void ShopItem::SetActiveTiktok(bool value) {
    isTiktok = value;
    SetShown(tiktok, value);
}

void ShopItem::SetActivePurchased(bool value) { SetShown(purchased, value); }

void ShopItem::SetActiveLock(bool value, int unlockLevel) {
    isClose = value;
    SetShown(close, value);
    if (!unlockLevelText) return;
    // Unlocking hides the level text as well, whatever level is passed.
    const bool showLevel = value && unlockLevel != 0;
    if (showLevel) unlockLevelText->SetText("Lvl " + std::to_string(unlockLevel));
    unlockLevelText->GetGameObject().SetActive(showLevel);
}

void ShopItem::SELECTEVENT() {
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Soft);
    // Swapping this call with Select would leave no tile selected, as the panel clears this one
    // too.
    if (shopPanel) shopPanel->ItemSelectControl(id);
    Select();
}

void ShopItem::Select() {
    ShowSelected(selectBackground, unselectBackground, panel, true);
    if (isTiktok) SetShown(tiktok, false);
}

void ShopItem::Unselect() {
    ShowSelected(selectBackground, unselectBackground, panel, false);
    if (isTiktok) SetShown(tiktok, true);
}
