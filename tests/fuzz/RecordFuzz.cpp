// The stored record reader on any text: the player's progress and a vehicle's skins read from
// the preferences as the game reads them at start-up, and the JSON tree under them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/GameData.h"
#include "core/StoredRecord.h"
#include "core/VehicleData.h"
#include "platform/log/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"

namespace {

// A record read from any text is either loaded, and then writes the same text again after a
// second read, or kept aside untouched under its corrupt key.
template <class Record>
void CheckStoredRecord(std::string_view key, std::string_view text) {
    engine::Preferences& prefs = engine::Preferences::Current();
    prefs.DeleteAll();
    prefs.SetString(key, text);
    Record record;
    const std::string before = engine::ToJson(record);
    const RecordLoad load = LoadRecord(key, record);
    FUZZ_CHECK(load != RecordLoad::StoredFresh);
    if (load == RecordLoad::Unreadable) {
        FUZZ_CHECK(engine::ToJson(record) == before);
        FUZZ_CHECK(prefs.GetString(CorruptRecordKey(key)) == text);
        return;
    }
    FUZZ_CHECK(!prefs.HasKey(CorruptRecordKey(key)));
    const std::string written = engine::ToJson(record);
    Record again;
    FUZZ_CHECK(engine::OverwriteFromJson(again, written).Ok());
    FUZZ_CHECK(engine::ToJson(again) == written);
}

// Whatever parses writes as text that parses back to the same tree, compact or pretty.
void CheckJsonRoundTrip(std::string_view text) {
    const engine::JsonParseResult parsed = engine::ParseJson(text);
    if (!parsed.Ok()) {
        FUZZ_CHECK(!parsed.error.empty());
        return;
    }
    const std::string compact = engine::WriteJson(parsed.value, engine::JsonStyle::Compact);
    const engine::JsonParseResult reread = engine::ParseJson(compact);
    FUZZ_CHECK(reread.Ok());
    FUZZ_CHECK(engine::WriteJson(reread.value, engine::JsonStyle::Compact) == compact);
    const engine::JsonParseResult pretty = engine::ParseJson(engine::WriteJson(parsed.value, engine::JsonStyle::Pretty));
    FUZZ_CHECK(pretty.Ok());
    FUZZ_CHECK(engine::WriteJson(pretty.value, engine::JsonStyle::Compact) == compact);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Unreadable records are the normal case here; their errors would drown the fuzzer's output.
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::Preferences::OpenInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckJsonRoundTrip(text);
    CheckStoredRecord<GameData>("data", text);
    CheckStoredRecord<VehicleData::DATA>("Vehicle", text);
    return 0;
}
