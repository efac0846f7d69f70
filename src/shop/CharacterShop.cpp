/*
 * Runs the driver shop over two records: the character record holds ownership, prices and the
 * driver in use, and the game data holds the coins. A tile tap only moves selectedCharacterID,
 * which the preview and the action button follow; the buy, select and social-video handlers then
 * write that id to the record, save it and refresh the tiles and button. Closing, or moving to the
 * vehicle shop, resets the selection to the stored driver, so a preview that was never confirmed
 * is dropped.
 */
#include "shop/CharacterShop.h"

#include "core/CharacterData.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/InputController.h"
#include "core/TapToStart.h"
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "shop/ShopItem.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRecords.h"
#include "shop/ShopSave.h"
#include "shop/ShopSystemMesh.h"
#include "shop/SocialVideoPage.h"
#include "shop/VehicleShop.h"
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

void CharacterShop::OnEnable() {
    EventManager::SetVariable.Add(this, &CharacterShop::SetVariable);
    EventManager::ShopAttentionSolve.Add(this, &CharacterShop::ShopAttentionSolve);
}

void CharacterShop::OnDisable() {
    EventManager::SetVariable.Remove(this, &CharacterShop::SetVariable);
    EventManager::ShopAttentionSolve.Remove(this, &CharacterShop::ShopAttentionSolve);
}

void CharacterShop::SetVariable(GameManager* gm) {
    if (ShopSystemMesh* showcase = ShopSystemMesh::instance) showcase->SetCharacterMaterial(characterMaterial);
    if (characterData) characterData->Load();
    scene.SetVariable(gm);
    // Comes last because it reads ownership and prices from the loaded record and the coins
    // through the scene.
    ShopAttentionSolve();
}

void CharacterShop::OpenCloseButton(bool active) { SetShown(openButton, active); }

int CharacterShop::Count() const { return characterData ? static_cast<int>(characterData->skinPrices.size()) : 0; }

// An id outside the list reads as 0, the same as a free driver, so a caller that sells must check
// the range first.
int CharacterShop::Price(int id) const {
    return characterData && IndexIn(characterData->skinPrices, id) ? characterData->skinPrices[static_cast<size_t>(id)] : 0;
}

int CharacterShop::Coins() const { return scene.gameData ? scene.gameData->coin : 0; }

bool CharacterShop::IsOwned(int id) const { return characterData && Owned(characterData->data.characterEnabled, id); }

bool CharacterShop::IsSocialVideo(int id) const { return characterData && Owned(characterData->tiktokCharacter, id); }

// Price 0 is buyable with no coins at all, while a negative price is refused, since subtracting it
// would add coins. With 500 coins, prices of 0 to 500 pass and 501 does not.
bool CharacterShop::CanBuy(int id) const {
    if (!characterData || !scene.gameData || id < 0 || id >= Count()) return false;
    return !IsOwned(id) && !IsSocialVideo(id) && Price(id) >= 0 && Price(id) <= Coins();
}

bool CharacterShop::IsOpen() const { return shopPanel && shopPanel->IsOpen(); }

void CharacterShop::ShopAttentionSolve() {
    bool any = false;
    for (int i = 0; i < Count(); ++i)
        if (!IsOwned(i) && Price(i) <= Coins()) any = true;
    SetShown(attention, any);
}

void CharacterShop::DressRacer() const {
    VehicleController* racer = scene.player.Get();
    VehicleSystem* system = racer ? racer->vehicle.Get() : nullptr;
    if (!system) return;
    // Every model, not only the current one: the driver stays the same when the kind changes.
    for (const engine::Ref<VehicleObject>& model : system->vehicleObjects)
        if (model) model->UpdateCharacter();
}

void CharacterShop::SHOPOPEN() {
    if (InputController::Instance) InputController::Instance->EnableInputAfterDelay(Showroom::kInputBlockSeconds);
    if (shopPanel) shopPanel->SetActivePanel(true);
    SetShown(openButton, false);
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Heavy);
    // Opening starts from the driver in use, whatever was previewed last time.
    if (characterData) selectedCharacterID = characterData->data.characterSelectedIndex;
    if (UIManager* ui = scene.uIManager.Get()) {
        if (VehicleShop* other = ui->vehicleShop.Get()) other->OpenCloseButton(false);
        if (TapToStart* start = ui->tapToStart.Get()) start->OpenClosePanel(false);
    }
    EventManager::CameraShopPosition.Raise();
    scene.ParkRacers();
    if (ShopSystemMesh* showcase = ShopSystemMesh::instance) {
        showcase->SetActivePlatfrom(true);
        showcase->OpenCharacter(selectedCharacterID);
    }
    scene.Sink();
    ShopStart();
}

void CharacterShop::ShopStart() {
    if (characterData) characterData->Load();
    if (shopPanel) {
        // A tile's place in the row is taken as its driver id here, while a tap sends the tile's
        // own id field, so the two have to match. A tile without a sprite keeps the image it had.
        for (size_t i = 0; i < shopPanel->shopItems.size(); ++i) {
            ShopItem* tile = shopPanel->shopItems[i].Get();
            if (!tile) continue;
            if (characterData && i < characterData->characterSprites.size())
                tile->SetItem(characterData->characterSprites[i]);
            tile->SetActiveLock(false, 0);
            tile->SetActiveAttention(false);
            // Cleared before the tile is selected or unselected, since Unselect shows the badge
            // again whenever its flag is still set.
            tile->SetActiveTiktok(false);
            if (static_cast<int>(i) == selectedCharacterID)
                tile->Select();
            else
                tile->Unselect();
        }
    }
    CalculateCharacterColor(selectedCharacterID);
    CalculateShopItemLock();
    CalculateShopItemPurchased();
    CalculateShopItemTiktok();
    BuyButtonSolve();
}

// Previews a driver without touching the record, so the driver in use stays until BUYBUTTON,
// SELECTBUTTON or TIKTOKBUTTON confirms a new one. An id outside the price list leaves the earlier
// selection alone.
void CharacterShop::SelectedItem(int id) {
    if (id < 0 || id >= Count()) return;
    selectedCharacterID = id;
    if (ShopSystemMesh* showcase = ShopSystemMesh::instance) showcase->OpenCharacter(id);
    BuyButtonSolve();
    CalculateCharacterColor(id);
}

void CharacterShop::CalculateShopItemLock() {
    if (!shopPanel) return;
    for (size_t i = 0; i < shopPanel->shopItems.size(); ++i) {
        ShopItem* tile = shopPanel->shopItems[i].Get();
        const int id = static_cast<int>(i);
        // A social-video driver is never shown locked: the page unlocks it, not coins.
        if (tile) tile->SetActiveLock(!IsOwned(id) && !IsSocialVideo(id), 0);
    }
}

void CharacterShop::CalculateShopItemPurchased() {
    if (!shopPanel || !characterData) return;
    for (size_t i = 0; i < shopPanel->shopItems.size(); ++i)
        if (ShopItem* tile = shopPanel->shopItems[i].Get())
            tile->SetActivePurchased(static_cast<int>(i) == characterData->data.characterSelectedIndex);
}

// The badge goes once the driver is owned. Passing false also resets the tile's flag, so that
// Unselect no longer brings the badge back.
void CharacterShop::CalculateShopItemTiktok() {
    if (!shopPanel) return;
    for (size_t i = 0; i < shopPanel->shopItems.size(); ++i)
        if (ShopItem* tile = shopPanel->shopItems[i].Get())
            tile->SetActiveTiktok(IsSocialVideo(static_cast<int>(i)) && !IsOwned(static_cast<int>(i)));
}

// A social-video driver gets the full material even before it is owned, as it is not sold for
// coins.
void CharacterShop::CalculateCharacterColor(int id) {
    ShopSystemMesh* showcase = ShopSystemMesh::instance;
    if (!showcase) return;
    showcase->SetCharacterMaterial(IsOwned(id) || IsSocialVideo(id) ? characterMaterial : characterMaterialUnlit);
}

void CharacterShop::BuyButtonSolve() {
    if (!shopPanel || !characterData) return;
    const int id = selectedCharacterID;
    using Type = ShopPanel::BuyButtonType;
    // Tested first because an unowned social-video driver would otherwise fall through to the
    // price button. There, a price of 300 against 200 coins still shows 300, with the button
    // disabled.
    if (IsSocialVideo(id) && !IsOwned(id))
        shopPanel->SetBuyButton(Type::Tiktok, 0, true);
    else if (IsOwned(id))
        shopPanel->SetBuyButton(id == characterData->data.characterSelectedIndex ? Type::Selected : Type::Select, 0, true);
    else
        shopPanel->SetBuyButton(Type::Price, Price(id), CanBuy(id));
}

void CharacterShop::BUYBUTTON() {
    // However the button is reached, a purchase either takes the coins and grants the driver, or
    // changes nothing.
    if (!CanBuy(selectedCharacterID)) return;
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Success);
    // CanBuy has proved both records present, so they are dereferenced from here on without a
    // check. The grant, the new selection and the deduction all precede the save: 500 coins and a
    // price of 300 are stored as 200 coins with the driver owned and in use.
    Grant(characterData->data.characterEnabled, selectedCharacterID);
    characterData->data.characterSelectedIndex = selectedCharacterID;
    scene.gameData->coin -= Price(selectedCharacterID);
    SavePurchase(*scene.gameData, *characterData);
    ShopSystemMesh* showcase = ShopSystemMesh::instance;
    if (showcase) showcase->SetCharacterMaterial(characterMaterial);
    if (UIManager* ui = scene.uIManager.Get())
        if (GG_UI_CoinPanel* coins = ui->coinPanel.Get()) coins->WriteCoin(scene.gameData->coin);
    CalculateShopItemPurchased();
    CalculateShopItemLock();
    BuyButtonSolve();
    if (showcase) showcase->BuyCharacter();
    // Fewer coins may put other items out of reach, so the listeners are asked to work out their
    // attention marks again.
    EventManager::ShopAttentionSolve.Raise();
}

void CharacterShop::SELECTBUTTON() {
    // IsOwned is false without a record, so the record is present below.
    if (!IsOwned(selectedCharacterID)) return;
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Selection);
    characterData->data.characterSelectedIndex = selectedCharacterID;
    // No coins change hands, so the record is saved alone rather than through SavePurchase.
    characterData->Save();
    CalculateShopItemPurchased();
    BuyButtonSolve();
}

void CharacterShop::TIKTOKBUTTON() {
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) return;
    const int id = selectedCharacterID;
    // This route grants without payment, so a driver that is sold for coins must be turned away
    // here.
    if (!IsSocialVideo(id) || IsOwned(id)) return;
    // A page that cannot be opened unlocks nothing (the refusal is logged).
    if (!OpenSocialVideoPage(socialVideoAddress)) return;
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Success);
    Grant(characterData->data.characterEnabled, id);
    characterData->data.characterSelectedIndex = id;
    characterData->Save();
    // No lock pass is needed with these, because a social-video driver shows no lock before or
    // after the unlock.
    CalculateShopItemPurchased();
    CalculateShopItemTiktok();
    BuyButtonSolve();
    if (ShopSystemMesh* showcase = ShopSystemMesh::instance) showcase->BuyCharacter();
}

void CharacterShop::SHOPCLOSE() {
    if (shopPanel) shopPanel->SetActivePanel(false);
    SetShown(openButton, true);
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Medium);
    // The racers' bodies wait for the track to come back: no start tap until then.
    if (InputController::Instance) InputController::Instance->EnableInputAfterDelay(Showroom::kMoveSeconds);
    ShopSystemMesh* showcase = ShopSystemMesh::instance;
    if (characterData) {
        // Drops an unconfirmed preview: looking at driver 4 with driver 1 in use puts 1 back.
        selectedCharacterID = characterData->data.characterSelectedIndex;
        if (showcase) showcase->OpenCharacter(selectedCharacterID);
    }
    DressRacer();
    if (UIManager* ui = scene.uIManager.Get()) {
        if (VehicleShop* other = ui->vehicleShop.Get()) other->OpenCloseButton(true);
        if (TapToStart* start = ui->tapToStart.Get()) start->OpenClosePanel(true);
    }
    if (showcase) showcase->SetCharacterMaterial(characterMaterial);
    EventManager::CameraGamePosition.Raise();
    if (showcase) showcase->SetActivePlatfrom(false);
    // The callback gets its own copy of the scene and looks the showcase up again when it runs, so
    // it holds no pointer to this shop or to a showcase that may be gone by then.
    const Showroom room = scene;
    scene.Raise([room] {
        if (ShopSystemMesh* mesh = ShopSystemMesh::instance) mesh->CloseAllCharacter();
        room.ReleaseBodies();
    });
    scene.ShowOpponent();
    scene.ShowPlayer();
}

// Leaves for the vehicle shop without the way back to the track that SHOPCLOSE takes: no camera
// return and no Raise, and the drivers are hidden at once instead of in a callback.
void CharacterShop::VEHICLEPANELBUTTON() {
    if (shopPanel) shopPanel->SetActivePanel(false);
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Medium);
    ShopSystemMesh* showcase = ShopSystemMesh::instance;
    if (characterData) {
        selectedCharacterID = characterData->data.characterSelectedIndex;
        if (showcase) showcase->OpenCharacter(selectedCharacterID);
    }
    if (showcase) showcase->SetActivePlatfrom(false);
    DressRacer();
    if (showcase) {
        showcase->SetCharacterMaterial(characterMaterial);
        showcase->CloseAllCharacter();
    }
    if (UIManager* ui = scene.uIManager.Get())
        if (VehicleShop* other = ui->vehicleShop.Get()) other->SHOPOPEN();
}
