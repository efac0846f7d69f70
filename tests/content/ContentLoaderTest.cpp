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
    std::optional<Content> content = LoadContent(test::GameContentDir(), report);
    ASSERT_TRUE(content) << report.Text();
    EXPECT_GE(content->levels.size(), 20u);
    EXPECT_EQ(content->vehicles.size(), 12u);
    for (int kind = 1; kind <= 12; ++kind) {
        const VehicleType k = static_cast<VehicleType>(kind);
        EXPECT_NE(content->Vehicle(k), nullptr) << ToString(k);
        EXPECT_NE(content->TerrainFor(k), nullptr) << "every kind has a terrain where it is the optimal kind";
    }
    std::set<VehicleType> used;
    for (const auto& [number, level] : content->levels) used.insert(level.kinds.begin(), level.kinds.end());
    EXPECT_EQ(used.size(), 12u) << "every kind appears in some level";
}

TEST(ContentLoader, DifficultyRisesFromFewKindsOnLongPlatformsToManyOnShortOnes) {
    ContentReport report;
    std::optional<Content> content = LoadContent(test::GameContentDir(), report);
    ASSERT_TRUE(content) << report.Text();
    auto meanLength = [&](const LevelContent& l) {
        float sum = 0;
        for (const TrackPlatform& p : l.platforms) sum += p.length > 0 ? p.length : content->Terrain(p.terrain)->length;
        return sum / static_cast<float>(l.platforms.size());
    };
    const LevelContent& first = *content->Level(1);
    const LevelContent& last = *content->Level(content->game.levelCount);
    EXPECT_LE(first.kinds.size(), 3u);
    EXPECT_GE(last.kinds.size(), 5u);
    EXPECT_GT(meanLength(first), meanLength(last));
    EXPECT_GT(last.platforms.size(), first.platforms.size());
}

using test::BrokenCase;

TEST(ContentLoader, EveryBrokenFieldIsReportedWithItsFileFieldAndWhatWasExpected) {
    const BrokenCase cases[] = {
        {"a level kind without a model",
         [](const test::ContentCopy& c) {
             c.Edit("vehicles.json", [](JsonValue& root) {
                 auto& list = At(root, "vehicles").items;
                 std::erase_if(list, [](const JsonValue& v) { return v.Find("kind")->text == "SpeedBoat"; });
             });
         },
         "levels/1.json", "kinds[1]", "a kind with a model in vehicles.json"},
        {"a terrain without speeds",
         [](const test::ContentCopy& c) {
             c.Edit("terrains.json", [](JsonValue& root) { At(At(root, "terrains").items[0], "speeds").members.clear(); });
         },
         "terrains.json", "terrains[0].speeds", "a speed for each kind"},
        {"a replay list naming a missing level",
         [](const test::ContentCopy& c) {
             c.Edit("game.json", [](JsonValue& root) { At(root, "randomLevelList").items.push_back(JsonValue::MakeInteger(99)); });
         },
         "game.json", "randomLevelList[", "the number of an authored level"},
        {"fewer meter colours than platforms",
         [](const test::ContentCopy& c) {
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
             c.Edit("levels/3.json", [](JsonValue& root) { At(root, "startKind") = JsonValue::MakeInteger(3); });
         },
         "levels/3.json", "startKind", "a vehicle kind ("},
        {"a misspelt member",
         [](const test::ContentCopy& c) {
             c.Edit("levels/4.json", [](JsonValue& root) {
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
             c.Edit("levels/1.json", [](JsonValue& root) { At(root, "startKind") = JsonValue::MakeString("Tram"); });
         },
         "levels/1.json", "startKind", "one of the level's kinds"},
        {"a FIFO for a level file (read as it is, it blocks the game)",
         [](const test::ContentCopy& c) {
             std::filesystem::remove(c.dir / "levels" / "3.json");
             ASSERT_EQ(mkfifo((c.dir / "levels" / "3.json").c_str(), 0600), 0);
         },
         "levels/3.json", "", "a regular file of at most 4 MiB"},
        {"a link to an endless device",
         [](const test::ContentCopy& c) {
             std::filesystem::remove(c.dir / "vehicles.json");
             std::filesystem::create_symlink("/dev/zero", c.dir / "vehicles.json");
         },
         "vehicles.json", "", "a regular file of at most 4 MiB"},
    };
    test::ExpectEachReported(cases);
}

TEST(ContentLoader, AnIssueReadsAsFileFieldExpectedAndFound) {
    ContentIssue issue{"levels/3.json", "platforms[2].terrain", "the id of a terrain of terrains.json", "\"lava\""};
    EXPECT_EQ(issue.Text(), "levels/3.json: platforms[2].terrain: expected the id of a terrain of terrains.json, found \"lava\"");
    ContentIssue whole{"game.json", "", "valid JSON", ""};
    EXPECT_EQ(whole.Text(), "game.json: expected valid JSON");
}

}  // namespace
