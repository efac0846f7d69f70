/*
 * Runs the skin shop around one selection, an item index and a skin index, which drives the
 * pedestal, the counter and the buy button. SetVariable must have supplied the records and scene
 * references first. SHOPOPEN takes the selection from the racer's current vehicle; SelectedItem
 * and SelectedSkin then change only what is shown, while BUYBUTTON and SELECTBUTTON write it to
 * the vehicle's record. SHOPCLOSE and CHARACTERPANELBUTTON go back to the racer's vehicle, so a
 * skin that was merely looked at is dropped.
 */
#include "shop/VehicleShop.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/InputController.h"
#include "core/TapToStart.h"
#include "core/VehicleData.h"
#include "platform/scene/GameObject.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "shop/CharacterShop.h"
#include "shop/ShopItem.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRecords.h"
#include "shop/ShopSave.h"
#include "shop/ShopSkin.h"
#include "shop/ShopSystemMesh.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

using Velmoran::HapticFeedbackManagerNew;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void VehicleShop::OnEnable() {
    EventManager::SetVariable.Add(this, &VehicleShop::SetVariable);
    EventManager::ShopAttentionSolve.Add(this, &VehicleShop::ShopAttentionSolve);
}

void VehicleShop::OnDisable() {
    EventManager::SetVariable.Remove(this, &VehicleShop::SetVariable);
    EventManager::ShopAttentionSolve.Remove(this, &VehicleShop::ShopAttentionSolve);
}

void VehicleShop::SetVariable(GameManager* gm) {
    // The records and the scene references both come before the attention mark, which compares
    // skin prices and ownership with the player's coins.
    LoadData();
    scene.SetVariable(gm);
    ShopAttentionSolve();
}

void VehicleShop::LoadData() {
    for (VehicleData* vehicle : vehicleDatas)
        if (vehicle) vehicle->Load();
}

void VehicleShop::OpenCloseButton(bool active) { SetShown(openButton, active); }

// Gives null for an id outside the list as well as for an empty slot, so callers test the result.
VehicleData* VehicleShop::Vehicle(int itemId) const { return IndexIn(vehicleDatas, itemId) ? vehicleDatas[static_cast<size_t>(itemId)] : nullptr; }

int VehicleShop::Coins() const { return scene.gameData ? scene.gameData->coin : 0; }

// With an unlock level of 5 the vehicle is locked at counter 4 and open at 5. An unknown id counts
// as not locked, so callers check the record themselves.
bool VehicleShop::IsLocked(int itemId) const {
    const VehicleData* vehicle = Vehicle(itemId);
    const int levelLoop = scene.gameData ? scene.gameData->levelLoop : 0;
    return vehicle && levelLoop < vehicle->unlockedLevelIndex;
}

// A price equal to the coins is enough: 300 coins buy a skin at 300 but not one at 301. A negative
// price is never for sale. BUYBUTTON relies on these tests before it uses the record, the price
// and the game data.
bool VehicleShop::CanBuy(int itemId, int skinId) const {
    const VehicleData* vehicle = Vehicle(itemId);
    if (!vehicle || !scene.gameData || IsLocked(itemId) || !IndexIn(vehicle->skinPrices, skinId)) return false;
    const int price = vehicle->skinPrices[static_cast<size_t>(skinId)];
    return !Owned(vehicle->data.skinEnabled, skinId) && price >= 0 && price <= Coins();
}

bool VehicleShop::IsOpen() const { return shopPanel && shopPanel->IsOpen(); }

bool VehicleShop::HasAffordableSkin(const VehicleData& vehicle) const {
    for (size_t k = 0; k < vehicle.skinPrices.size(); ++k)
        if (!Owned(vehicle.data.skinEnabled, static_cast<int>(k)) && vehicle.skinPrices[k] <= Coins()) return true;
    return false;
}

void VehicleShop::ShopAttentionSolve() {
    bool any = false;
    const size_t tiles = shopPanel ? shopPanel->shopItems.size() : 0;
    // Records beyond the panel's tiles don't count, and without a panel the mark goes off.
    for (size_t i = 0; i < tiles && i < vehicleDatas.size(); ++i)
        if (vehicleDatas[i] && HasAffordableSkin(*vehicleDatas[i])) any = true;
    SetShown(attention, any);
}

// Replaces the previewed skin with the one the record has in use. When the racer has no vehicle,
// or its record is not in the list, the selection stays as it was.
void VehicleShop::TakeRacersVehicle() {
    VehicleController* racer = scene.player.Get();
    VehicleSystem* system = racer ? racer->vehicle.Get() : nullptr;
    VehicleObject* model = system ? system->currentVehicle.Get() : nullptr;
    if (!model || !model->vehicleData) return;
    // The record itself says which tile it is: its place in the list, whatever id it was given.
    for (size_t i = 0; i < vehicleDatas.size(); ++i)
        if (vehicleDatas[i] == model->vehicleData) {
            selectedItemID = static_cast<int>(i);
            selectedSkinID = model->vehicleData->data.skinSelectedIndex;
        }
}

void VehicleShop::UpdateRacerSkins() const {
    VehicleController* racer = scene.player.Get();
    VehicleSystem* system = racer ? racer->vehicle.Get() : nullptr;
    if (!system) return;
    // Goes through all the racer's vehicle models, not only the current one.
    for (const engine::Ref<VehicleObject>& model : system->vehicleObjects)
        if (model) model->UpdateSkin();
}

void VehicleShop::SHOPOPEN() {
    if (InputController::Instance) InputController::Instance->EnableInputAfterDelay(Showroom::kInputBlockSeconds);
    if (shopPanel) shopPanel->SetActivePanel(true);
    SetShown(openButton, false);
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Heavy);
    // Has to come before the showcase calls and ShopStart, which all read the selection.
    TakeRacersVehicle();
    if (UIManager* ui = scene.uIManager.Get()) {
        if (CharacterShop* other = ui->characterShop.Get()) other->OpenCloseButton(false);
        if (TapToStart* start = ui->tapToStart.Get()) start->OpenClosePanel(false);
    }
    EventManager::CameraShopPosition.Raise();
    // The racers are kinematic and hidden before the track sinks from under them.
    scene.ParkRacers();
    if (ShopSystemMesh* showcase = ShopSystemMesh::instance) {
        showcase->SetActivePlatfrom(true);
        showcase->OpenVehicle(selectedItemID);
        showcase->OpenSkin(selectedItemID, selectedSkinID);
    }
    scene.Sink();
    ShopStart();
}

void VehicleShop::ShopStart() {
    LoadData();
    if (shopPanel) {
        for (size_t i = 0; i < shopPanel->shopItems.size(); ++i) {
            ShopItem* tile = shopPanel->shopItems[i].Get();
            if (!tile) continue;
            if (const VehicleData* vehicle = Vehicle(static_cast<int>(i))) tile->SetItem(vehicle->sprite);
            // Marks are cleared here and set again by the passes below. The lock pass skips a tile
            // without a record, so an old lock would otherwise stay on it.
            tile->SetActiveLock(false, 0);
            tile->SetActiveAttention(false);
            tile->SetActivePurchased(false);
            tile->SetActiveTiktok(false);
            if (static_cast<int>(i) == selectedItemID) {
                tile->Select();
                // Also sets selectedSkinID, which BuyButtonSolve reads at the end.
                SetShopSkins(static_cast<int>(i));
            } else {
                tile->Unselect();
            }
        }
    }
    CalculateCounter();
    CalculateShopItemLock();
    CalculateShopItemAttention();
    BuyButtonSolve();
}

void VehicleShop::SetShopSkins(int itemIndex) {
    const VehicleData* vehicle = Vehicle(itemIndex);
    if (!vehicle) return;
    // Set before the panel test, so the selection follows the vehicle even when there are no tiles
    // to draw.
    selectedSkinID = vehicle->data.skinSelectedIndex;
    if (!shopPanel) return;
    for (size_t k = 0; k < shopPanel->shopSkins.size(); ++k) {
        ShopSkin* tile = shopPanel->shopSkins[k].Get();
        if (!tile) continue;
        if (k < vehicle->skinPrefab.size()) tile->SetItem(vehicle->skinPrefab[k]);
        tile->SetActiveLock(false);
        tile->SetActiveAttention(false);
        if (static_cast<int>(k) == selectedSkinID)
            tile->Select();
        else
            tile->Unselect();
    }
}

// A skin index means something only within its own vehicle, so changing vehicle also moves to the
// skin that one has in use. An unknown id changes nothing. The skin tiles are not redrawn here;
// that is the work of SetShopSkins.
void VehicleShop::SelectedItem(int id) {
    const VehicleData* vehicle = Vehicle(id);
    if (!vehicle) return;
    selectedItemID = id;
    selectedSkinID = vehicle->data.skinSelectedIndex;
    if (ShopSystemMesh* showcase = ShopSystemMesh::instance) {
        showcase->OpenVehicle(id);
        showcase->OpenSkin(id, selectedSkinID);
    }
    CalculateCounter();
    BuyButtonSolve();
}

// Only a preview: nothing is written to the record. The id is stored unchecked, and the price
// lookups test its range later.
void VehicleShop::SelectedSkin(int id) {
    selectedSkinID = id;
    if (ShopSystemMesh* showcase = ShopSystemMesh::instance) showcase->OpenSkin(selectedItemID, id);
    BuyButtonSolve();
}

void VehicleShop::CalculateShopItemLock() {
    if (!shopPanel) return;
    for (size_t i = 0; i < shopPanel->shopItems.size(); ++i) {
        ShopItem* tile = shopPanel->shopItems[i].Get();
        const VehicleData* vehicle = Vehicle(static_cast<int>(i));
        if (!tile || !vehicle) continue;
        if (IsLocked(static_cast<int>(i)))
            tile->SetActiveLock(true, vehicle->unlockedLevelIndex);
        else
            tile->SetActiveLock(false, 0);
    }
}

void VehicleShop::CalculateShopItemAttention() {
    if (!shopPanel) return;
    for (size_t i = 0; i < shopPanel->shopItems.size(); ++i) {
        ShopItem* tile = shopPanel->shopItems[i].Get();
        const VehicleData* vehicle = Vehicle(static_cast<int>(i));
        // A locked vehicle gets no mark however cheap its skins are, and a tile without a record
        // has its mark cleared.
        if (tile) tile->SetActiveAttention(vehicle && !IsLocked(static_cast<int>(i)) && HasAffordableSkin(*vehicle));
    }
}

void VehicleShop::CalculateCounter() {
    const VehicleData* vehicle = Vehicle(selectedItemID);
    if (!vehicle || !shopPanel) return;
    const int skins = static_cast<int>(vehicle->skinPrices.size());
    int owned = 0;
    // Skin 0 is left out of both numbers: with six skins of which 0, 2 and 5 are owned, the
    // counter gets 2 of 5. An empty price list gives 0 of 0.
    for (int k = 1; k < skins; ++k)
        if (Owned(vehicle->data.skinEnabled, k)) ++owned;
    shopPanel->WriteCounter(owned, skins > 0 ? skins - 1 : 0);
}

// Say skins 0 and 2 are owned and 0 is in use: showing 0 gives Selected, 2 gives Select, and 1
// gives its price, with the button enabled only if CanBuy agrees.
void VehicleShop::BuyButtonSolve() {
    const VehicleData* vehicle = Vehicle(selectedItemID);
    if (!vehicle || !shopPanel) return;
    if (Owned(vehicle->data.skinEnabled, selectedSkinID)) {
        const bool inUse = vehicle->data.skinSelectedIndex == selectedSkinID;
        shopPanel->SetBuyButton(inUse ? ShopPanel::BuyButtonType::Selected : ShopPanel::BuyButtonType::Select, 0, true);
        return;
    }
    // A skin without a price entry is written as 0 but cannot be bought, since CanBuy refuses an
    // index outside the list.
    const int price = IndexIn(vehicle->skinPrices, selectedSkinID) ? vehicle->skinPrices[static_cast<size_t>(selectedSkinID)] : 0;
    shopPanel->SetBuyButton(ShopPanel::BuyButtonType::Price, price, CanBuy(selectedItemID, selectedSkinID));
}

void VehicleShop::BUYBUTTON() {
    // However the button is reached, a purchase either takes the coins and grants the skin, or
    // changes nothing.
    if (!CanBuy(selectedItemID, selectedSkinID)) return;
    VehicleData& vehicle = *Vehicle(selectedItemID);
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Success);
    if (ShopSystemMesh* showcase = ShopSystemMesh::instance) showcase->BuyVehicle();
    Grant(vehicle.data.skinEnabled, selectedSkinID);
    // A bought skin is put in use at once, with no need for SELECTBUTTON.
    vehicle.data.skinSelectedIndex = selectedSkinID;
    // Coins and skin are both changed before SavePurchase, so the one save holds the whole
    // purchase. CanBuy has made sure the coins cannot drop below zero: 500 less a price of 300
    // leaves 200.
    scene.gameData->coin -= vehicle.skinPrices[static_cast<size_t>(selectedSkinID)];
    SavePurchase(*scene.gameData, vehicle);
    if (UIManager* ui = scene.uIManager.Get())
        if (GG_UI_CoinPanel* coins = ui->coinPanel.Get()) coins->WriteCoin(scene.gameData->coin);
    CalculateCounter();
    // Fewer coins can put other vehicles' skins out of reach, so every tile's mark is worked out
    // again.
    CalculateShopItemAttention();
    BuyButtonSolve();
    // While enabled, this shop listens too, so its own open button's mark is refreshed through the
    // event.
    EventManager::ShopAttentionSolve.Raise();
}

// Puts an owned skin in use. An unowned one is ignored, and as no coins move, only the vehicle's
// record is saved.
void VehicleShop::SELECTBUTTON() {
    VehicleData* vehicle = Vehicle(selectedItemID);
    if (!vehicle || !Owned(vehicle->data.skinEnabled, selectedSkinID)) return;
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Selection);
    vehicle->data.skinSelectedIndex = selectedSkinID;
    vehicle->Save();
    BuyButtonSolve();
}

void VehicleShop::SHOPCLOSE() {
    if (shopPanel) shopPanel->SetActivePanel(false);
    SetShown(openButton, true);
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Medium);
    // The racers come back with the track: no start tap until then.
    if (InputController::Instance) InputController::Instance->EnableInputAfterDelay(Showroom::kMoveSeconds);
    TakeRacersVehicle();
    ShopSystemMesh* showcase = ShopSystemMesh::instance;
    if (showcase) {
        showcase->OpenVehicle(selectedItemID);
        showcase->OpenSkin(selectedItemID, selectedSkinID);
    }
    // Done while the racers are still hidden, so that they come back already wearing the skin in
    // use.
    UpdateRacerSkins();
    if (UIManager* ui = scene.uIManager.Get()) {
        if (CharacterShop* other = ui->characterShop.Get()) other->OpenCloseButton(true);
        if (TapToStart* start = ui->tapToStart.Get()) start->OpenClosePanel(true);
    }
    EventManager::CameraGamePosition.Raise();
    if (showcase) showcase->SetActivePlatfrom(false);
    // The callback may run half a second later, so it holds its own copy of the references and
    // does not depend on this shop still existing.
    const Showroom room = scene;
    scene.Raise([room] {
        // The showcase is looked up again, as the pointer taken at closing may be out of date by
        // then. Until this moment the vehicle stays on the pedestal.
        if (ShopSystemMesh* mesh = ShopSystemMesh::instance) mesh->CloseAllVehicle();
        room.ShowOpponent();
        room.ShowPlayer();
        // Comes last, when the track is back in place and both racers are shown.
        room.ReleaseBodies();
    });
}

// Hands the showroom over without leaving it: the track stays down, the racers stay parked and the
// open button stays hidden, so none of the scene steps of SHOPCLOSE are taken.
void VehicleShop::CHARACTERPANELBUTTON() {
    if (shopPanel) shopPanel->SetActivePanel(false);
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Medium);
    TakeRacersVehicle();
    ShopSystemMesh* showcase = ShopSystemMesh::instance;
    if (showcase) {
        showcase->OpenVehicle(selectedItemID);
        showcase->OpenSkin(selectedItemID, selectedSkinID);
    }
    UpdateRacerSkins();
    if (showcase) {
        showcase->SetActivePlatfrom(false);
        // Cleared at once, unlike in SHOPCLOSE, because the pedestal is about to serve the
        // drivers.
        showcase->CloseAllVehicle();
    }
    if (UIManager* ui = scene.uIManager.Get())
        if (CharacterShop* other = ui->characterShop.Get()) other->SHOPOPEN();
}
