/*
 * Loads the game's content from a copy and checks its shop side: how much is on offer, then which
 * errors broken shop fields give. The first test loads an unedited copy and looks at the
 * characters and vehicles that come back. The second is a table in which each entry damages one
 * JSON value and names the file, the field path and the wording expected in the report;
 * ExpectEachReported takes the whole table. Indices in an edit and in its expected path both count
 * from 0 and have to agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/BrokenContent.h"
#include "content/ContentFixture.h"
#include "content/ContentLoader.h"

namespace {

using engine::JsonValue;
using test::At;
using test::BrokenCase;

// The edit gets a reference into the parsed document, so its changes become part of
// characters.json. The index is not checked here: it must be below the number of characters in the
// game's file.
void EditCharacter(const test::ContentCopy& c, size_t index, const std::function<void(JsonValue&)>& edit) {
    c.Edit("characters.json", [&](JsonValue& root) { edit(At(root, "characters").items[index]); });
}

void SetMember(JsonValue& object, const std::string& name, JsonValue value) { At(object, name) = std::move(value); }

TEST(ShopContent, TheGamesShopsOfferEnoughToSell) {
    ContentReport report;
    // The temporary copy lives until the end of this statement, so its directory path stays valid
    // for the whole load.
    const std::optional<Content> content = LoadContent(test::ContentCopy().dir, report);
    ASSERT_TRUE(content) << report.Text();
    int socialVideo = 0;
    for (const CharacterContent& c : content->characters) socialVideo += c.socialVideo ? 1 : 0;
    EXPECT_GE(content->characters.size(), 6u);
    EXPECT_EQ(socialVideo, 2);
    bool someLocked = false;
    for (const VehicleContent& v : content->vehicles) {
        EXPECT_GE(v.skins.size(), 3u) << ToString(v.kind);
        someLocked = someLocked || v.unlockedLevelIndex > 1;
    }
    EXPECT_TRUE(someLocked);
}

TEST(ShopContent, EveryBrokenShopFieldIsReported) {
    const BrokenCase cases[] = {
        {"a plain http page",
         [](const test::ContentCopy& c) {
             c.Edit("characters.json", [](JsonValue& root) {
                 SetMember(root, "socialVideoPage", JsonValue::MakeString("http://video.example/@racer"));
             });
         },
         "characters.json", "socialVideoPage", "an https:// address with a host"},
        {"no page at all",
         [](const test::ContentCopy& c) {
             c.Edit("characters.json", [](JsonValue& root) { test::Remove(root, "socialVideoPage"); });
         },
         "characters.json", "socialVideoPage", "a value (it is required)"},
        {"a vehicle with two skins",
         [](const test::ContentCopy& c) {
             // Cutting the list to 2 leaves it one short of the minimum of 3.
             c.Edit("vehicles.json", [](JsonValue& root) { At(At(root, "vehicles").items[3], "skins").items.resize(2); });
         },
         "vehicles.json", "vehicles[3].skins", "at least 3 skins"},
        {"a vehicle unlocked past the last level",
         [](const test::ContentCopy& c) {
             c.Edit("vehicles.json", [](JsonValue& root) {
                 // 21 is the first value past the allowed range, which ends at the levelCount of
                 // 20.
                 SetMember(At(root, "vehicles").items[5], "unlockedLevelIndex", JsonValue::MakeInteger(21));
             });
         },
         "vehicles.json", "vehicles[5].unlockedLevelIndex", "a level from 0 to game.json's levelCount 20"},
        {"a negative driver price",
         [](const test::ContentCopy& c) {
             EditCharacter(c, 2, [](JsonValue& d) { SetMember(d, "price", JsonValue::MakeInteger(-5)); });
         },
         "characters.json", "characters[2].price", ""},
        {"a blank line",
         [](const test::ContentCopy& c) {
             // Two spaces are not an empty text, so a plain test for emptiness would let this line
             // through.
             EditCharacter(c, 1, [](JsonValue& d) { SetMember(d, "line", JsonValue::MakeString("  ")); });
         },
         "characters.json", "characters[1].line", "a line the driver says"},
        {"a driver without a line",
         [](const test::ContentCopy& c) { EditCharacter(c, 4, [](JsonValue& d) { test::Remove(d, "line"); }); },
         "characters.json", "characters[4].line", "a value (it is required)"},
        {"the first driver behind the page",
         [](const test::ContentCopy& c) {
             // The member is appended to the driver's members, while SetMember overwrites the one
             // At finds.
             EditCharacter(c, 0, [](JsonValue& d) { d.members.push_back({"socialVideo", JsonValue::MakeBool(true)}); });
         },
         "characters.json", "characters[0].socialVideo", "false for the first driver"},
    };
    test::ExpectEachReported(cases);
}

}  // namespace
