#include "core/SaveManager.h"

#include "core/GameData.h"
#include "core/StoredRecord.h"

void SaveManager::Save(const GameData& gamedata) { SaveRecord(kDataKey, gamedata); }

void SaveManager::Load(GameData& gameData) { (void)LoadRecord(kDataKey, gameData); }
