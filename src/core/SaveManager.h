#pragma once

#include <functional>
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
    /// Load, then brought back to the levels that exist (PlayableProgress.h; the record's values
    /// before loading are the authored ones); a stored text that needed that is kept under
    /// "data.corrupt" with a warning that says what changed.
    static void LoadPlayable(GameData& gameData, const std::function<bool(int)>& levelExists);
};
