/*
 * Keeps a skin tile's preview, marks and selected look. The preview is a live object built under
 * skinArea, so filling the tile again has to clear the old children first; a tap reports to the
 * panel before the tile marks itself.
 */
#include "shop/ShopSkin.h"

#include <vector>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Transform.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "shop/ShopPanel.h"
#include "shop/ShopTileLook.h"

void ShopSkin::SetItem(const engine::Prefab& preview) {
    engine::Transform* area = skinArea.Get();
    if (!area) return;
    // Listed before anything is destroyed, so that the loop over the children does not work on a
    // list it is changing.
    std::vector<engine::GameObject*> earlier;
    for (size_t i = 0; i < area->ChildCount(); ++i) earlier.push_back(&area->GetChild(i)->GetGameObject());
    for (engine::GameObject* old : earlier) {
        // Hidden now, gone at the end of the frame: the new preview is the only one drawn.
        old->SetActive(false);
        engine::Destroy(old);
    }
    preview.Instantiate(area);
}

void ShopSkin::SetActiveAttention(bool value) {
    isAttention = value;
    SetShown(attention, value);
}

void ShopSkin::SetActivePurchased(bool value) { SetShown(purchased, value); }

void ShopSkin::SetActiveLock(bool value) {
    isClose = value;
    SetShown(close, value);
}

void ShopSkin::SELECTEVENT() {
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Medium);
    // The panel unselects this tile too, hence Select afterwards.
    if (shopPanel) shopPanel->SkinSelectControl(id);
    Select();
}

void ShopSkin::Select() { ShowSelected(selectBackground, unselectBackground, panel, true); }

void ShopSkin::Unselect() { ShowSelected(selectBackground, unselectBackground, panel, false); }
