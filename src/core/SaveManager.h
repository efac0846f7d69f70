#pragma once

#include <string_view>

class GameData;

/// Keeps the game record in the stored preferences. Saving is synchronous: the record is committed
/// before Save returns, and the last save wins. An unreadable stored record is handled as
/// StoredRecord.h says (kept under "data.corrupt", the game goes on).
class SaveManager {
public:
    SaveManager() = delete;

    static constexpr std::string_view kDataKey = "data";

    static void Save(const GameData& gamedata);
    /// Overwrites the record from "data"; with nothing stored, stores the record as it is, so the
    /// authored values become the player's record.
    static void Load(GameData& gameData);
};
