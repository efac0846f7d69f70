/*
 * Covers the look of a terrain in terrains.json: faulty looks must be reported by field, and
 * optional colours must stay unset unless written. Look builds an edit that replaces the whole
 * look of one terrain. The first test puts such edits in a table for ExpectEachReported, while the
 * second applies two of them to one copy and loads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/BrokenContent.h"
#include "content/ContentFixture.h"
#include "content/ContentLoader.h"

namespace {

using engine::JsonValue;

/// Terrain `index` of terrains.json gets this look.
std::function<void(const test::ContentCopy&)> Look(size_t index, std::string look) {
    return [=](const test::ContentCopy& c) {
        c.Edit("terrains.json", [&](JsonValue& root) {
            engine::JsonParseResult parsed = engine::ParseJson(look);
            // A failed ASSERT returns from this inner function alone, so a malformed look fails
            // the test and leaves the terrain as it was.
            ASSERT_TRUE(parsed.Ok()) << look;
            test::At(test::At(root, "terrains").items[index], "look") = parsed.value;
        });
    };
}

TEST(TerrainLookContent, AnUnknownDressingOrABadColourIsReportedWithItsField) {
    const test::BrokenCase cases[] = {
        {"a dressing no terrain can wear", Look(0, R"({"color": "#3A3D42", "dressing": "lava"})"), "terrains.json",
         "terrains[0].look.dressing", "a dressing (dashes, stones"},
        {"a verge in words", Look(0, R"({"color": "#3A3D42", "verge": "green"})"), "terrains.json",
         "terrains[0].look.verge", "#RRGGBB"},
        {"a dressing colour as a number", Look(0, R"({"color": "#3A3D42", "dressing": "dashes", "dressingColor": 7})"),
         "terrains.json", "terrains[0].look.dressingColor", "#RRGGBB"},
        {"a misspelt dressing member", Look(0, R"({"color": "#3A3D42", "dresing": "dashes"})"), "terrains.json",
         "terrains[0].look.dresing", "no such member"},
    };
    test::ExpectEachReported(cases);
}

TEST(TerrainLookContent, VergeAndDressingColoursAreKeptOnlyWhenWritten) {
    test::ContentCopy copy;
    // Both edits go into the same copy, one terrain each, so a single load shows the unset and the
    // set case side by side.
    Look(0, R"({"color": "#3A3D42", "dressing": "dashes"})")(copy);
    Look(1, R"({"color": "#7A5A3A", "dressing": "stones", "dressingColor": "#102030", "verge": "#405060"})")(copy);
    ContentReport report;
    std::optional<Content> content = LoadContent(copy.dir, report);
    ASSERT_TRUE(content) << report.Text();
    const TerrainContent& plain = content->terrains[0];
    EXPECT_EQ(plain.dressing, "dashes");
    EXPECT_FALSE(plain.vergeColor) << "no verge written: the builder's default applies";
    EXPECT_FALSE(plain.dressingColor) << "no colour written: the dressing's own applies";
    const TerrainContent& set = content->terrains[1];
    // Stops the test here if a colour is missing, as the lines below dereference both optionals.
    ASSERT_TRUE(set.vergeColor && set.dressingColor);
    // The hex pairs map to red, green and blue in order: #405060 gives 0x40, 0x50, 0x60.
    EXPECT_EQ(*set.vergeColor, engine::Color::Bytes(0x40, 0x50, 0x60));
    EXPECT_EQ(*set.dressingColor, engine::Color::Bytes(0x10, 0x20, 0x30));
}

}  // namespace
