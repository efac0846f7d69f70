/*
 * Checks how character and vehicle ownership is saved, loaded and reset. Both record types keep
 * the selected index and the owned flags in a data member, and only that part goes to the store;
 * prices and other authored values stay in memory. CharacterData is stored under a fixed key,
 * while a VehicleData uses the name given to its constructor. The tests run on an in-memory store,
 * compare the exact JSON text and count error lines through the log listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CharacterData.h"
#include "core/VehicleData.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace {

using engine::Preferences;
using Owned = std::vector<bool>;

struct OwnershipRecord : ::testing::Test {
    int errorCount = 0;

    void SetUp() override {
        Preferences::OpenInMemory();
        // Only the number of errors matters in these tests, so the message is ignored.
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view) {
            if (level == engine::Log::Level::Error) ++errorCount;
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture and must be gone before the fixture is.
        engine::Log::SetListener(nullptr);
        Preferences::CloseCurrent();
    }
    static Preferences& Prefs() { return Preferences::Current(); }

    static CharacterData Characters() {
        CharacterData c;
        // Index 0 is selected and is the only item owned, which is also the state Reset() produces
        // for a list of this length.
        c.data = {0, {true, false, false, false}};
        c.skinPrices = {0, 100, 200, 300};
        c.tiktokCharacter = {false, false, true, false};
        return c;
    }
    static VehicleData Tractor() {
        // This name becomes the storage key, and with ".corrupt" added the key of the backup.
        VehicleData v("VehicleData_Tractor");
        v.data = {0, {true, false, false}};
        v.vehicleID = 7;
        v.unlockedLevelIndex = 4;
        v.skinPrices = {0, 150, 250};
        return v;
    }
};

TEST_F(OwnershipRecord, OnlyTheTwoOwnershipMembersAreStoredUnderTheRecordsName) {
    CharacterData characters = Characters();
    // Differs from the authored ownership in both members, so the stored text can't be right by
    // accident.
    characters.data = {2, {true, false, true, false}};
    characters.Save();
    EXPECT_EQ(Prefs().GetString("CharacterData"),
              R"({"characterSelectedIndex":2,"characterEnabled":[true,false,true,false]})");

    VehicleData tractor = Tractor();
    tractor.data = {1, {true, true, false}};
    tractor.Save();
    EXPECT_EQ(Prefs().GetString("VehicleData_Tractor"), R"({"skinSelectedIndex":1,"skinEnabled":[true,true,false]})");
}

TEST_F(OwnershipRecord, FirstLoadStoresTheAuthoredOwnership) {
    CharacterData characters = Characters();
    characters.Load();
    EXPECT_EQ(Prefs().GetString("CharacterData"),
              R"({"characterSelectedIndex":0,"characterEnabled":[true,false,false,false]})");
    VehicleData tractor = Tractor();
    tractor.Load();
    EXPECT_EQ(Prefs().GetString("VehicleData_Tractor"), R"({"skinSelectedIndex":0,"skinEnabled":[true,false,false]})");
    EXPECT_EQ(errorCount, 0);
}

TEST_F(OwnershipRecord, AShorterStoredArrayLoadsShorterAndAuthoredDataStays) {
    // Two flags are stored against four authored prices. The load takes the stored length as it
    // is, so afterwards the flags and the prices differ in size, and code that indexes both must
    // allow for that.
    Prefs().SetString("CharacterData", R"({"characterSelectedIndex":1,"characterEnabled":[true,true]})");
    CharacterData characters = Characters();
    characters.Load();
    EXPECT_EQ(characters.data.characterSelectedIndex, 1);
    EXPECT_EQ(characters.data.characterEnabled, (Owned{true, true}));
    EXPECT_EQ(characters.skinPrices.size(), 4u);

    Prefs().SetString("VehicleData_Tractor", R"({"skinEnabled":[true]})");
    VehicleData tractor = Tractor();
    // Set away from the default of 0, so that keeping the value can be told apart from resetting
    // it.
    tractor.data.skinSelectedIndex = 2;
    tractor.Load();
    EXPECT_EQ(tractor.data.skinEnabled, Owned{true});
    EXPECT_EQ(tractor.data.skinSelectedIndex, 2) << "a missing member keeps its value";
}

TEST_F(OwnershipRecord, ResetOwnsOnlyTheFirstItemAndDoesNotSave) {
    struct Case {
        Owned before;
        Owned after;
    };
    // An empty list stays empty rather than gaining a first item, a single unowned item becomes
    // owned, and in a longer list every flag after the first is cleared.
    for (const Case& c : {Case{{}, {}}, Case{{false}, {true}}, Case{{false, true, true}, {true, false, false}}}) {
        CharacterData characters;
        // Index 2 lies outside the first two lists; Reset() must bring it back to 0 whatever the
        // length.
        characters.data = {2, c.before};
        characters.Reset();
        EXPECT_EQ(characters.data.characterSelectedIndex, 0);
        EXPECT_EQ(characters.data.characterEnabled, c.after);

        VehicleData vehicle("VehicleData_Tram");
        vehicle.data = {3, c.before};
        vehicle.Reset();
        EXPECT_EQ(vehicle.data.skinSelectedIndex, 0);
        EXPECT_EQ(vehicle.data.skinEnabled, c.after);
    }
    // The key would exist if any of the three rounds had saved.
    EXPECT_FALSE(Prefs().HasKey("CharacterData"));
    EXPECT_FALSE(Prefs().HasKey("VehicleData_Tram"));
}

TEST_F(OwnershipRecord, TwoRecordsOfTheSameNameShareOneStoredText) {
    VehicleData a("VehicleData_Same"), b("VehicleData_Same");
    a.data = {1, {true, true}};
    b.data = {0, {true}};
    // b is saved second, so its text replaces a's under the shared key. Loading a then gives index
    // 0 and a single flag, where a had index 1 and two flags.
    a.Save();
    b.Save();
    a.Load();
    EXPECT_EQ(a.data.skinSelectedIndex, 0);
    EXPECT_EQ(a.data.skinEnabled, Owned{true}) << "the last save wins";
}

TEST_F(OwnershipRecord, AnUnreadableRecordIsKeptAsideAndTheShopGoesOn) {
    // The first text is valid JSON with a wrong member type, and the second breaks off inside the
    // array. Both must end the same way.
    Prefs().SetString("CharacterData", R"({"characterSelectedIndex":"two"})");
    Prefs().SetString("VehicleData_Tractor", R"({"skinEnabled":[true,)");
    CharacterData characters = Characters();
    // Makes memory differ from the authored flags, so the check below shows that a failed load
    // keeps current values instead of restoring authored ones.
    characters.data.characterEnabled[1] = true;  // bought in memory before the load
    characters.Load();
    VehicleData tractor = Tractor();
    tractor.Load();

    EXPECT_EQ(characters.data.characterEnabled, (Owned{true, true, false, false}));
    EXPECT_EQ(tractor.data.skinEnabled, (Owned{true, false, false}));
    EXPECT_EQ(Prefs().GetString("CharacterData.corrupt"), R"({"characterSelectedIndex":"two"})");
    EXPECT_EQ(Prefs().GetString("VehicleData_Tractor.corrupt"), R"({"skinEnabled":[true,)");
    // One error for each record that could not be read.
    EXPECT_EQ(errorCount, 2);

    // The purchase made in memory reaches the store with this save, which replaces the unreadable
    // text.
    characters.Save();
    EXPECT_EQ(Prefs().GetString("CharacterData"),
              R"({"characterSelectedIndex":0,"characterEnabled":[true,true,false,false]})");
}

}  // namespace
