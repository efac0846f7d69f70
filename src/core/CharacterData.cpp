/*
 * Saves, loads and resets the character record under its name.
 */
#include "core/CharacterData.h"

#include "core/StoredRecord.h"

void CharacterData::Save() const { SaveRecord(name, data); }

void CharacterData::Load() { (void)LoadRecord(name, data); }

void CharacterData::Reset() {
    data.characterSelectedIndex = 0;
    // Keeps the length: three entries become true, false, false.
    for (size_t i = 0; i < data.characterEnabled.size(); ++i) data.characterEnabled[i] = i == 0;
}
