/*
 * Puts a problematic stored text aside under a second key and logs what happened. Both public
 * functions share KeepAside and differ in the severity and wording of the message; neither writes
 * to the original key.
 */
#include "core/StoredRecord.h"

#include "platform/log/Log.h"

// The key "data" gives "data.corrupt".
std::string CorruptRecordKey(std::string_view key) {
    std::string backup(key);
    backup += kCorruptRecordSuffix;
    return backup;
}

namespace {

// There is one backup per key, so a different text replaces the one kept before. Returns the
// backup's key for the log message.
std::string KeepAside(std::string_view key, const std::string& text) {
    engine::Preferences& prefs = engine::Preferences::Current();
    std::string backup = CorruptRecordKey(key);
    // The same text found again (a restart before any save) is already kept: no second commit.
    if (!prefs.HasKey(backup) || prefs.GetString(backup) != text) prefs.SetString(backup, text);
    return backup;
}

}  // namespace

void KeepUnreadableRecord(std::string_view key, const std::string& text, const std::string& error) {
    const std::string backup = KeepAside(key, text);
    engine::Log::Error("stored record '" + std::string(key) + "' cannot be read (" + error +
                       "); the game goes on with the values it had, the text is kept under '" + backup +
                       "', and the next save replaces it");
}

// The record was readable here, so this is a warning, and `changes` lists the replaced values.
void KeepRepairedRecord(std::string_view key, const std::string& text, const std::string& changes) {
    const std::string backup = KeepAside(key, text);
    engine::Log::Warning("stored record '" + std::string(key) + "' holds values this game cannot play (" + changes +
                         "); the game goes on with those, the stored text is kept under '" + backup +
                         "', and the next save replaces it");
}
