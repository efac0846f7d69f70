/*
 * Ties the game record to its one storage key and leaves reading, writing and repairing to the
 * helpers.
 */
#include "core/SaveManager.h"

#include "core/GameData.h"
#include "core/PlayableProgress.h"
#include "core/StoredRecord.h"

void SaveManager::Save(const GameData& gamedata) { SaveRecord(kDataKey, gamedata); }

void SaveManager::Load(GameData& gameData) { (void)LoadRecord(kDataKey, gameData); }

void SaveManager::LoadPlayable(GameData& gameData, const std::function<bool(int)>& levelExists) {
    // Copied before Load overwrites the record, as the repair may need the authored replay list.
    const GameData authored = gameData;
    Load(gameData);
    const std::vector<std::string> changes = MakeProgressPlayable(gameData, authored, levelExists);
    if (changes.empty()) return;
    std::string joined;
    for (const std::string& change : changes) joined += (joined.empty() ? "" : "; ") + change;
    // The repair changed only the record in memory, so the key still holds the text as loaded.
    KeepRepairedRecord(kDataKey, engine::Preferences::Current().GetString(kDataKey), joined);
}
