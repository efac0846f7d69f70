#pragma once

#include <string>
#include <string_view>

#include "platform/storage/Preferences.h"
#include "platform/storage/Record.h"

/// How the game's records live in the stored preferences: one compact JSON text per record, under
/// the record's key, written at once on every save.
///
/// A stored text that cannot be read (not JSON, or JSON of the wrong shape: another top-level
/// type, a member of the wrong type, a number that does not fit its field) never stops the game
/// and is never thrown away: the record keeps its values in memory, the text is copied to the key
/// "<key>.corrupt" beside the original (kept until a later, different unreadable text replaces it),
/// one error goes to the log, and the game goes on. The original key keeps the bad text until the
/// next save writes a valid record over it. Record keys must therefore not end in ".corrupt".

/// Appended to a record's key to name the copy of a text that could not be read.
inline constexpr std::string_view kCorruptRecordSuffix = ".corrupt";

/// "data" → "data.corrupt".
std::string CorruptRecordKey(std::string_view key);

enum class RecordLoad {
    /// The stored text overwrote the record.
    Loaded,
    /// Nothing was stored: the record's own values were stored and kept.
    StoredFresh,
    /// The stored text could not be read: kept aside, the record unchanged.
    Unreadable,
};

/// Copies the unreadable `text` of `key` aside and logs `error` once.
void KeepUnreadableRecord(std::string_view key, const std::string& text, const std::string& error);

/// The same for a text that could be read but had to be changed to be played (`changes` says how):
/// kept aside as above, one warning.
void KeepRepairedRecord(std::string_view key, const std::string& text, const std::string& changes);

template <engine::JsonRecord T>
void SaveRecord(std::string_view key, const T& record) {
    engine::Preferences::Current().SetString(key, engine::ToJson(record));
}

/// Overwrites the members present in the stored text (missing ones keep their value, an array is
/// replaced with its stored length); stores the record when nothing is stored yet.
template <engine::JsonRecord T>
RecordLoad LoadRecord(std::string_view key, T& record) {
    engine::Preferences& prefs = engine::Preferences::Current();
    if (!prefs.HasKey(key)) {
        SaveRecord(key, record);
        return RecordLoad::StoredFresh;
    }
    // An int under a record's key (another program's doing) is kept and reported like any text.
    const std::string text = prefs.HoldsInt(key) ? std::to_string(prefs.GetInt(key)) : prefs.GetString(key);
    const engine::JsonReadResult read = engine::OverwriteFromJson(record, text);
    if (read) return RecordLoad::Loaded;
    KeepUnreadableRecord(key, text, read.error);
    return RecordLoad::Unreadable;
}
