/*
 * Writes an item record and the game data inside one preferences transaction.
 */
#include "shop/ShopSave.h"

#include "core/CharacterData.h"
#include "core/SaveManager.h"
#include "core/VehicleData.h"
#include "platform/storage/Preferences.h"

namespace {
template <class Record>
void SaveTogether(const GameData& gameData, const Record& record) {
    // Must be declared before both saves and outlive them; a save moved out of this scope would
    // not be part of the transaction.
    engine::Preferences::Transaction together(engine::Preferences::Current());
    record.Save();
    SaveManager::Save(gameData);
}
}  // namespace

void SavePurchase(const GameData& gameData, const VehicleData& vehicle) { SaveTogether(gameData, vehicle); }

void SavePurchase(const GameData& gameData, const CharacterData& characters) { SaveTogether(gameData, characters); }
