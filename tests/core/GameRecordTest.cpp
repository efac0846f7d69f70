/*
 * Checks how a GameData record travels through SaveManager to and from the preference text stored
 * under "data". Each test starts on an empty in-memory store, works on a record from Authored(),
 * and then compares the exact stored JSON, the values left in memory and the error lines caught by
 * the log listener. A load may write the store itself: a first run saves the authored values, and
 * a record that can't be read is copied to "data.corrupt". Loading in that case must leave the
 * whole record in memory as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SaveManager.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Record.h"

namespace {

using engine::Preferences;

struct GameRecord : ::testing::Test {
    // Filled by the log listener with error-level messages alone, so a test can count the reports
    // as well as search their wording.
    std::vector<std::string> errors;

    void SetUp() override {
        // The store has to be open before a test calls Prefs(), which works on whichever store is
        // current.
        Preferences::OpenInMemory();
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view message) {
            if (level == engine::Log::Level::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is detached before the fixture goes away; a
        // later log line would otherwise write into a dead vector.
        engine::Log::SetListener(nullptr);
        Preferences::CloseCurrent();
    }
    static Preferences& Prefs() { return Preferences::Current(); }

    // The asset as a designer would author it.
    static GameData Authored() {
        // Only three members are set. The others keep the defaults of GameData, which the tests
        // expect to be level 1, levelLoop 1, playGameCount 0, requestReview false and
        // randomLevelIndex 0.
        GameData data;
        data.levelCount = 20;
        data.randomLevelList = {5, 9, 12};
        data.coin = 50;
        return data;
    }
};

TEST_F(GameRecord, IsStoredAsExactlyEightMembersInFieldOrder) {
    GameData data = Authored();
    data.playGameCount = 3;
    data.requestReview = true;
    data.randomLevelIndex = 2;
    SaveManager::Save(data);
    // The comparison is on the full text, so a renamed, reordered or added member fails here even
    // if loading still works with it.
    EXPECT_EQ(Prefs().GetString("data"),
              R"({"levelCount":20,"level":1,"levelLoop":1,"playGameCount":3,"requestReview":true,)"
              R"("randomLevelIndex":2,"randomLevelList":[5,9,12],"coin":50})");
}

TEST_F(GameRecord, FirstRunStoresTheAuthoredValues) {
    GameData data = Authored();
    // Guards the premise: with a key already present, the load below would take the stored text
    // instead of writing the authored values.
    ASSERT_FALSE(Prefs().HasKey("data"));
    SaveManager::Load(data);
    EXPECT_EQ(Prefs().GetString("data"),
              R"({"levelCount":20,"level":1,"levelLoop":1,"playGameCount":0,"requestReview":false,)"
              R"("randomLevelIndex":0,"randomLevelList":[5,9,12],"coin":50})");
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.levelLoop, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameRecord, AStoredRecordWinsOverTheAuthoredValuesMemberByMember) {
    // Shorter list, changed level count, an unknown member, and members left out.
    Prefs().SetString("data", R"({"levelCount":3,"level":7,"randomLevelList":[2],"retired":true})");
    // The authored record has levelCount 20 and three list entries, so 3 and {2} afterwards can
    // only come from the store; the list is replaced, not merged or padded.
    GameData data = Authored();
    SaveManager::Load(data);
    EXPECT_EQ(data.levelCount, 3);
    EXPECT_EQ(data.level, 7);
    EXPECT_EQ(data.randomLevelList, std::vector<int>{2});
    EXPECT_EQ(data.levelLoop, 1) << "missing members keep the value in memory";
    EXPECT_EQ(data.coin, 50);
    EXPECT_EQ(Prefs().GetString("data"), R"({"levelCount":3,"level":7,"randomLevelList":[2],"retired":true})")
        << "loading does not rewrite what is stored";
}

TEST_F(GameRecord, AnIntStoredUnderTheRecordsKeyIsKeptAsideAndReported) {
    // The key exists but holds a number instead of text. The load treats it as the JSON text 17,
    // which parses but isn't an object, so it takes the same path as broken text.
    Prefs().SetInt("data", 17);
    GameData data = Authored();
    SaveManager::Load(data);
    EXPECT_EQ(data.level, 1) << "the record keeps its values";
    EXPECT_EQ(Prefs().GetString("data.corrupt"), "17");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("expected a JSON object at the top level, found 17"), std::string::npos) << errors[0];
}

TEST_F(GameRecord, ResetStartsTheCareerOverAndKeepsCoinsAndAuthoredValues) {
    GameData data = Authored();
    data.level = 14;
    data.levelLoop = 40;
    data.playGameCount = 55;
    data.requestReview = true;
    data.randomLevelIndex = 3;
    // Coins, levelCount and randomLevelList are the members that survive; the five changed above
    // return to their starting values.
    data.ResetGameData();
    EXPECT_EQ(engine::ToJson(data),
              R"({"levelCount":20,"level":1,"levelLoop":1,"playGameCount":0,"requestReview":false,)"
              R"("randomLevelIndex":0,"randomLevelList":[5,9,12],"coin":50})");
    EXPECT_FALSE(Prefs().HasKey("data")) << "a reset does not save";
}

TEST_F(GameRecord, AnUnreadableRecordIsKeptAsideAndTheGameGoesOnWithItsValues) {
    // Three kinds of failure: text that is not complete JSON, valid JSON whose top level is not an
    // object, and an object with a member of the wrong type or range. For example, 99999999999 is
    // beyond 2147483647, the largest 32-bit int, and 2.5 is not whole.
    const char* unreadable[] = {
        "not json at all",
        R"({"coin":)",
        R"([1,2,3])",
        R"("data")",
        "",
        R"({"level":"one"})",
        R"({"coin":99999999999})",
        R"({"requestReview":1})",
        R"({"randomLevelList":[5,"nine"]})",
        R"({"level":2.5})",
    };
    for (const char* text : unreadable) {
        // Clears the backup left by the previous text, so each round shows that its own load wrote
        // "data.corrupt".
        Prefs().DeleteAll();
        errors.clear();
        Prefs().SetString("data", text);
        GameData data = Authored();
        data.level = 4;  // progress made in memory before the load
        // Taken as JSON so that one comparison covers every stored member. It would also expose a
        // half-applied load, such as a list left as {5} after "nine" was rejected.
        const std::string before = engine::ToJson(data);

        SaveManager::Load(data);
        EXPECT_EQ(engine::ToJson(data), before) << text;
        EXPECT_EQ(Prefs().GetString("data.corrupt"), text) << "the bad text is kept beside the original";
        EXPECT_EQ(Prefs().GetString("data"), text) << "nothing is lost before the next save";
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("data.corrupt"), std::string::npos) << errors[0];

        SaveManager::Save(data);
        // Starts from plain defaults, not Authored(), so a match with the earlier text shows the
        // values came from the store.
        GameData reread;
        SaveManager::Load(reread);
        EXPECT_EQ(engine::ToJson(reread), before) << "the next save writes a valid record";
        EXPECT_EQ(Prefs().GetString("data.corrupt"), text);
        // Still one error, so the second load found a readable record, and saving left the backup
        // alone.
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(GameRecord, TheLogSaysWhichFieldCouldNotBeRead) {
    Prefs().SetString("data", R"({"level":1,"coin":"lots"})");
    GameData data = Authored();
    SaveManager::Load(data);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'data'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("coin"), std::string::npos) << errors[0];
}

TEST_F(GameRecord, TheSameUnreadableTextFoundAgainKeepsTheBackupAndSaysSoAgain) {
    // A restart before any save: the record is still bad, the backup already holds it.
    Prefs().SetString("data", "{oops");
    GameData first = Authored();
    SaveManager::Load(first);
    GameData second = Authored();
    SaveManager::Load(second);
    EXPECT_EQ(Prefs().GetString("data.corrupt"), "{oops");
    EXPECT_EQ(errors.size(), 2u) << "one line per load that found the record unreadable";
}

}  // namespace
