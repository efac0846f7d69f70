#pragma once

class CharacterData;
class GameData;
class VehicleData;

/// A purchase is saved as one write of the preferences: the coins spent and the item owned land
/// together, so a crash can lose the whole purchase but never only half of it.
void SavePurchase(const GameData& gameData, const VehicleData& vehicle);
void SavePurchase(const GameData& gameData, const CharacterData& characters);
