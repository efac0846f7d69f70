/*
 * Checks the content loader against the game's real files and against damaged copies of them. The
 * real content must load and meet some rules of design, such as a terrain for each kind and harder
 * later levels. The damaged copies come from tables of small edits: most go through
 * test::ExpectEachReported, which looks for one matching issue among those reported, while the
 * name cases use a stricter loop of their own that allows exactly one issue. Because the edits
 * start from the real files, they rely on entries there, such as the order of the kinds in level
 * 1.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>

#include "content/BrokenContent.h"
#include "content/ContentFixture.h"
#include "content/ContentLoader.h"

namespace {

using engine::JsonValue;
using test::At;

TEST(ContentLoader, TheGamesOwnContentIsSound) {
    ContentReport report;
    // Reads the game's folder directly, without a copy, since nothing is changed here.
    std::optional<Content> content = LoadContent(test::GameContentDir(), report);
    ASSERT_TRUE(content) << report.Text();
    EXPECT_GE(content->levels.size(), 20u);
    EXPECT_EQ(content->vehicles.size(), 12u);
    // The kinds are walked by their numeric values 1 to 12, so a new kind means changing this
    // range and the counts of 12 around it.
    for (int kind = 1; kind <= 12; ++kind) {
        const VehicleType k = static_cast<VehicleType>(kind);
        EXPECT_NE(content->Vehicle(k), nullptr) << ToString(k);
        EXPECT_NE(content->TerrainFor(k), nullptr) << "every kind has a terrain where it is the optimal kind";
    }
    // Gathers the union of the kinds over the levels; duplicates collapse in the set, so a size of
    // 12 means that twelve different kinds occur.
    std::set<VehicleType> used;
    for (const auto& [number, level] : content->levels) used.insert(level.kinds.begin(), level.kinds.end());
    EXPECT_EQ(used.size(), 12u) << "every kind appears in some level";
}

TEST(ContentLoader, DifficultyRisesFromFewKindsOnLongPlatformsToManyOnShortOnes) {
    ContentReport report;
    std::optional<Content> content = LoadContent(test::GameContentDir(), report);
    ASSERT_TRUE(content) << report.Text();
    // Mean platform length of a level. A platform without a positive length of its own counts with
    // its terrain's length: one of 60 and one left at 0 on a terrain of 40 give (60 + 40) / 2 =
    // 50. The level needs at least one platform, or the division is by zero.
    auto meanLength = [&](const LevelContent& l) {
        float sum = 0;
        for (const TrackPlatform& p : l.platforms) sum += p.length > 0 ? p.length : content->Terrain(p.terrain)->length;
        return sum / static_cast<float>(l.platforms.size());
    };
    const LevelContent& first = *content->Level(1);
    const LevelContent& last = *content->Level(content->game.levelCount);
    EXPECT_LE(first.kinds.size(), 3u);
    EXPECT_GE(last.kinds.size(), 5u);
    // Both comparisons are strict, so a last level that merely equals the first in mean length or
    // in platform count fails.
    EXPECT_GT(meanLength(first), meanLength(last));
    EXPECT_GT(last.platforms.size(), first.platforms.size());
}

using test::BrokenCase;

// Each case damages one thing and names where the issue must appear, which need not be the file
// that was edited. The field is matched as a prefix and the expectation as a part of the issue's
// text, so a case can leave out details that depend on the content.
TEST(ContentLoader, EveryBrokenFieldIsReportedWithItsFileFieldAndWhatWasExpected) {
    const BrokenCase cases[] = {
        {"a level kind without a model",
         [](const test::ContentCopy& c) {
             c.Edit("vehicles.json", [](JsonValue& root) {
                 auto& list = At(root, "vehicles").items;
                 // Dropping the model leaves vehicles.json well formed; the issue belongs to the
                 // level that still lists the kind. The expected kinds[1] holds only while
                 // SpeedBoat is the second kind of level 1.
                 std::erase_if(list, [](const JsonValue& v) { return v.Find("kind")->text == "SpeedBoat"; });
             });
         },
         "levels/1.json", "kinds[1]", "a kind with a model in vehicles.json"},
        {"a terrain without speeds",
         [](const test::ContentCopy& c) {
             // The `speeds` object stays, but empty, so the case is about the entries for the
             // kinds and not about an absent member.
             c.Edit("terrains.json", [](JsonValue& root) { At(At(root, "terrains").items[0], "speeds").members.clear(); });
         },
         "terrains.json", "terrains[0].speeds", "a speed for each kind"},
        {"a replay list naming a missing level",
         [](const test::ContentCopy& c) {
             // The new entry lands at the end, at an index that depends on the list's length, so
             // the expected field stops at the bracket.
             c.Edit("game.json", [](JsonValue& root) { At(root, "randomLevelList").items.push_back(JsonValue::MakeInteger(99)); });
         },
         "game.json", "randomLevelList[", "the number of an authored level"},
        {"fewer meter colours than platforms",
         [](const test::ContentCopy& c) {
             // Two colours are left, which is too few as long as some level has more than two
             // platforms.
             c.Edit("game.json", [](JsonValue& root) { At(root, "meterColors").items.resize(2); });
         },
         "game.json", "meterColors", "at least as many colours as the platforms of levels/"},
        {"no nick names",
         [](const test::ContentCopy& c) {
             c.Edit("game.json", [](JsonValue& root) { At(root, "nickNames").items.clear(); });
         },
         "game.json", "nickNames", "at least one name for the opponent"},
        {"a platform on a terrain that does not exist",
         [](const test::ContentCopy& c) {
             c.Edit("levels/2.json", [](JsonValue& root) {
                 At(At(root, "platforms").items[1], "terrain") = JsonValue::MakeString("lava");
             });
         },
         "levels/2.json", "platforms[1].terrain", "the id of a terrain of terrains.json"},
        {"a number where a kind belongs",
         [](const test::ContentCopy& c) {
             // A kind is written by name in the files, so 3 is refused even though the enum has
             // numeric values.
             c.Edit("levels/3.json", [](JsonValue& root) { At(root, "startKind") = JsonValue::MakeInteger(3); });
         },
         "levels/3.json", "startKind", "a vehicle kind ("},
        {"a misspelt member",
         [](const test::ContentCopy& c) {
             c.Edit("levels/4.json", [](JsonValue& root) {
                 // Added beside the real `platforms`, so the level is otherwise complete and the
                 // unknown name alone must fail the load.
                 root.members.push_back({"platfroms", JsonValue::MakeArray()});
             });
         },
         "levels/4.json", "platfroms", "no such member"},
        {"text that is no JSON", [](const test::ContentCopy& c) { c.Write("characters.json", "{\"characters\": [}"); },
         "characters.json", "", "valid JSON"},
        {"a missing level file",
         [](const test::ContentCopy& c) { std::filesystem::remove(c.dir / "levels" / "5.json"); },
         "levels/5.json", "", "a level file"},
        {"a colour in a wrong form",
         [](const test::ContentCopy& c) {
             c.Edit("vehicles.json", [](JsonValue& root) {
                 At(At(root, "vehicles").items[0], "color") = JsonValue::MakeString("red");
             });
         },
         "vehicles.json", "vehicles[0].color", "a colour \"#RRGGBB\""},
        {"a start kind the level does not offer",
         [](const test::ContentCopy& c) {
             // The expected text speaks of the level's kinds, not of an unknown kind: the name
             // itself is accepted, but level 1 does not list it.
             c.Edit("levels/1.json", [](JsonValue& root) { At(root, "startKind") = JsonValue::MakeString("Tram"); });
         },
         "levels/1.json", "startKind", "one of the level's kinds"},
        {"a FIFO for a level file (read as it is, it blocks the game)",
         [](const test::ContentCopy& c) {
             // The regular file has to go first, because mkfifo fails on a path that exists.
             // Opening a FIFO for reading waits for a writer, so the loader must look at the type
             // of the file before it opens it, or this test hangs.
             std::filesystem::remove(c.dir / "levels" / "3.json");
             ASSERT_EQ(mkfifo((c.dir / "levels" / "3.json").c_str(), 0600), 0);
         },
         "levels/3.json", "", "a regular file of at most 4 MiB"},
        {"a link to an endless device",
         [](const test::ContentCopy& c) {
             std::filesystem::remove(c.dir / "vehicles.json");
             // The device never reaches an end and reports no useful size, so a size check alone
             // would not stop the read; the type has to be checked on the link's target.
             std::filesystem::create_symlink("/dev/zero", c.dir / "vehicles.json");
         },
         "vehicles.json", "", "a regular file of at most 4 MiB"},
    };
    test::ExpectEachReported(cases);
}

// Level 1 with `count` platforms of the first one's terrain, each `length` long (0: the terrain's).
void Platforms(const test::ContentCopy& c, size_t count, double length) {
    c.Edit("levels/1.json", [&](JsonValue& root) {
        auto& list = At(root, "platforms").items;
        // Taken by value on purpose: `assign` below replaces the list's elements, so a reference
        // to the first one would not survive it.
        JsonValue platform = list.at(0);
        // The old length is removed first, so that adding the new one does not leave two members
        // of the same name, and a `length` of 0 leaves the terrain's in force.
        test::Remove(platform, "length");
        if (length > 0) platform.members.push_back({"length", JsonValue::MakeReal(length)});
        list.assign(count, platform);
    });
}

// Replaces just the first nick name, so the list must not be empty; `at` throws if it is.
void NickName(const test::ContentCopy& c, const std::string& name) {
    c.Edit("game.json", [&](JsonValue& root) { At(root, "nickNames").items.at(0) = JsonValue::MakeString(name); });
}

// The values are chosen to hit one bound at a time where that matters: 40 platforms of 60 respect
// the limits of 40 per lane and 200 per platform, yet make 40 * 60 = 2400 units, above the 2000
// allowed in all.
TEST(ContentLoader, WhatCannotBePlayedIsRefusedAtItsBounds) {
    const BrokenCase cases[] = {
        {"200 platforms a lane (a race that never ends)", [](const test::ContentCopy& c) { Platforms(c, 200, 0); },
         "levels/1.json", "platforms", "at most 40 platforms per lane"},
        {"10,000 platforms a lane", [](const test::ContentCopy& c) { Platforms(c, 10000, 0); }, "levels/1.json",
         "platforms", "at most 40 platforms per lane"},
        {"a track too long in all", [](const test::ContentCopy& c) { Platforms(c, 40, 60); }, "levels/1.json",
         "platforms", "a track of at most 2000 units in all"},
        {"a platform 1000 long", [](const test::ContentCopy& c) { Platforms(c, 3, 1000); }, "levels/1.json",
         "platforms[0].length", "a number from 5 to 200"},
        {"a terrain 1000 long",
         [](const test::ContentCopy& c) {
             c.Edit("terrains.json", [](JsonValue& root) { At(At(root, "terrains").items[0], "length") = JsonValue::MakeReal(1000.0); });
         },
         "terrains.json", "terrains[0].length", "a number from 5 to 200"},
        {"a part a million units away",
         [](const test::ContentCopy& c) {
             c.Edit("vehicles.json", [](JsonValue& root) {
                 At(At(At(root, "vehicles").items[0], "parts").items[0], "position").items[0] = JsonValue::MakeReal(1e6);
             });
         },
         "vehicles.json", "vehicles[0].parts[0].position[0]", "a number from -5 to 5"},
        {"a wheel a million units away",
         [](const test::ContentCopy& c) {
             c.Edit("vehicles.json", [](JsonValue& root) {
                 // Index 1 and a negative value test another axis and the lower bound, where the
                 // part above tests index 0 and the upper one.
                 At(At(At(root, "vehicles").items[0], "wheels").items[0], "position").items[1] = JsonValue::MakeReal(-1e6);
             });
         },
         "vehicles.json", "vehicles[0].wheels[0].position[1]", "a number from -5 to 5"},
    };
    test::ExpectEachReported(cases);
}

// Needs its own loop because ExpectEachReported does not look at what the issue says was found.
// The NUL case passes the length 5 explicitly; without it the string would end at "Ace" and be a
// valid name.
TEST(ContentLoader, ANameOfNothingVisibleOrWithControlCharactersIsRefusedAndTheIssueSaysWhy) {
    const struct {
        const char* what;
        const char* file;
        // Writes the bad name into the copy; despite its name this is the edit, not the text.
        std::function<void(const test::ContentCopy&)> name;
        std::string field, found;
    } cases[] = {
        {"17 characters", "game.json", [](const test::ContentCopy& c) { NickName(c, "Zo\u00eb M\u00fcller-Smiths"); },
         "nickNames[0]", "\"Zo\u00eb M\u00fcller-Smiths\" (17 characters)"},
        {"tabs", "game.json", [](const test::ContentCopy& c) { NickName(c, "\t\t"); }, "nickNames[0]",
         "the control character U+0009 at character 1"},
        {"non-breaking and wide spaces", "game.json", [](const test::ContentCopy& c) { NickName(c, "\u00a0\u00a0\u3000"); },
         "nickNames[0]", "only spaces"},
        {"a NUL", "game.json", [](const test::ContentCopy& c) { NickName(c, std::string("Ace\0x", 5)); }, "nickNames[0]",
         "the control character U+0000 at character 4"},
        {"a driver of spaces",
         "characters.json",
         [](const test::ContentCopy& c) {
             c.Edit("characters.json", [](JsonValue& root) {
                 At(At(root, "characters").items[0], "name") = JsonValue::MakeString("   ");
             });
         },
         "characters[0].name", "only spaces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ContentCopy copy;
        c.name(copy);
        ContentReport report;
        EXPECT_FALSE(LoadContent(copy.dir, report));
        // Exactly one issue, so a bad name must not also set off a second complaint; stopping here
        // also protects the access to the first element.
        ASSERT_EQ(report.Issues().size(), 1u) << report.Text();
        const ContentIssue& issue = report.Issues()[0];
        EXPECT_EQ(issue.file, c.file);
        EXPECT_EQ(issue.field, c.field);
        // `rfind` with position 0 tests for a prefix, which leaves the upper limit out of the
        // comparison.
        EXPECT_EQ(issue.expected.rfind("a name of 1 to ", 0), 0u) << issue.expected;
        EXPECT_NE(issue.found.find(c.found), std::string::npos) << issue.found;
    }
}

// The first name has 16 characters but 18 bytes in UTF-8, and the second 16 characters in 32
// bytes, so a limit of 16 counted in bytes would refuse both. One letter more, as in the 17
// character case above, is refused.
TEST(ContentLoader, NamesAreCountedInCharactersNotBytes) {
    for (const char* name : {"Zo\u00eb M\u00fcller-Smith", "\u00c6\u00d8\u00c5\u00e6\u00f8\u00e5\u00c6\u00d8\u00c5\u00e6\u00f8\u00e5\u00c6\u00d8\u00c5\u00e6",
                             "\u6771\u4eac", "Racer X"}) {
        test::ContentCopy copy;
        NickName(copy, name);
        ContentReport report;
        const std::optional<Content> content = LoadContent(copy.dir, report);
        ASSERT_TRUE(content) << name << ": " << report.Text();
        // The name must come back unchanged after being written to JSON and parsed again.
        EXPECT_EQ(content->game.nickNames.at(0), name);
    }
}

// The issues are built by hand in the order file, field, expected, found, so no content is loaded.
// The second shows the short form, with neither a field nor a found part in the text.
TEST(ContentLoader, AnIssueReadsAsFileFieldExpectedAndFound) {
    ContentIssue issue{"levels/3.json", "platforms[2].terrain", "the id of a terrain of terrains.json", "\"lava\""};
    EXPECT_EQ(issue.Text(), "levels/3.json: platforms[2].terrain: expected the id of a terrain of terrains.json, found \"lava\"");
    ContentIssue whole{"game.json", "", "valid JSON", ""};
    EXPECT_EQ(whole.Text(), "game.json: expected valid JSON");
}

}  // namespace
