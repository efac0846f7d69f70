// A set of a key the store already holds, or of one prepared ahead, takes no memory from the heap
// (it may come mid-race): this program counts allocations (tests/support/AllocationCount.h is
// included here only).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/Preferences.h"
#include "support/AllocationCount.h"

namespace {

using engine::Preferences;

// Longer than a string keeps inline, so that a fresh key string would be a heap block.
constexpr const char* kLongKey = "AVersionReportedOnceEntry";
constexpr const char* kOtherKey = "AnotherLongPreferenceKey";

TEST(PreferencesAllocation, APreparedKeyIsUnseenUntilItsFirstSetWhichTakesNoMemory) {
    Preferences prefs = Preferences::InMemory();
    prefs.PrepareKey(kLongKey);
    prefs.PrepareKey(kOtherKey);
    prefs.PrepareKey(kLongKey);  // once is enough
    EXPECT_FALSE(prefs.HasKey(kLongKey));
    EXPECT_EQ(prefs.GetString(kLongKey, "none"), "none");
    EXPECT_EQ(prefs.GetInt(kOtherKey, -1), -1);

    test::AllocationCount count;
    prefs.SetString(kLongKey, "1.4.2");
    prefs.SetInt(kOtherKey, 7);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(prefs.GetString(kLongKey), "1.4.2");
    EXPECT_EQ(prefs.GetInt(kOtherKey), 7);
    EXPECT_FALSE(prefs.HoldsInt(kLongKey));
}

TEST(PreferencesAllocation, AHeldKeyIsSetAgainInPlaceAndANewOneWithoutPreparingAllocates) {
    Preferences prefs = Preferences::InMemory();
    prefs.SetString(kLongKey, "first");
    prefs.SetInt(kOtherKey, 1);
    prefs.PrepareKey(kLongKey);  // already held: its value stays
    EXPECT_EQ(prefs.GetString(kLongKey), "first");
    {
        test::AllocationCount count;
        prefs.SetString(kLongKey, "second");
        prefs.SetInt(kOtherKey, 2);
        prefs.SetInt(kLongKey, 3);  // a key changes type in place too
        EXPECT_EQ(count.Made(), 0);
    }
    EXPECT_EQ(prefs.GetInt(kLongKey), 3);
    EXPECT_EQ(prefs.GetInt(kOtherKey), 2);

    test::AllocationCount count;
    prefs.SetString("ANewKeyNobodyPreparedHere", "x");
    EXPECT_GT(count.Made(), 0);  // the case a preparation is for
}

TEST(PreferencesAllocation, APreparedKeyIsStoredOnDiskLikeAnyOther) {
    std::string pattern = (std::filesystem::temp_directory_path() / "racer-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir(pattern);
    {
        Preferences prefs(dir);
        prefs.PrepareKey(kLongKey);
        prefs.SetString(kLongKey, "2.0.1");
    }
    {
        Preferences reopened(dir);
        EXPECT_EQ(reopened.GetString(kLongKey), "2.0.1");
        EXPECT_FALSE(reopened.HasKey(kOtherKey));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
