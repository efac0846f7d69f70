/*
 * Checks the abGroups of game.json from two sides: the game's own content must load with tests
 * that can be drawn, and a copy damaged in one place must fail with an issue naming that place.
 * The helpers reach a test or a variant in the parsed tree by index, and the table's cases edit
 * through them. test::ExpectEachReported gives each case a fresh copy, so no edit carries over to
 * the next.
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

// Returns a reference into the tree, so assigning through it changes what Edit writes back. The
// index is not checked, and the cases below use tests 0 and 1, so game.json must hold at least
// two.
JsonValue& Group(JsonValue& root, size_t index) { return At(root, "abGroups").items[index]; }
JsonValue& Variant(JsonValue& root, size_t group, size_t index) { return At(Group(root, group), "variants").items[index]; }
void EditGame(const test::ContentCopy& c, const std::function<void(JsonValue&)>& edit) { c.Edit("game.json", edit); }

TEST(ABGroupContent, TheGameAuthorsTestsWithTwoOrMoreDrawableVariants) {
    ContentReport report;
    // The temporary copy lives until the end of this statement, so its folder exists for the whole
    // load and is removed right after.
    const std::optional<Content> content = LoadContent(test::ContentCopy().dir, report);
    ASSERT_TRUE(content) << report.Text();
    ASSERT_GE(content->game.abGroups.size(), 1u);
    for (const ABGroupContent& g : content->game.abGroups) {
        EXPECT_GE(g.variants.size(), 2u) << g.name;
        // A single weight may be 0 here; it is the sum over the variants that must be positive.
        int lots = 0;
        for (const ABVariantContent& v : g.variants) lots += v.weight;
        EXPECT_GT(lots, 0) << g.name;
    }
}

TEST(ABGroupContent, EveryBrokenTestIsReported) {
    const BrokenCase cases[] = {
        {"two tests of one name",
         [](const test::ContentCopy& c) {
             EditGame(c, [](JsonValue& root) { At(Group(root, 1), "name") = At(Group(root, 0), "name"); });
         },
         "game.json", "abGroups[1].name", "a test name used once"},
        {"two variants of one name",
         [](const test::ContentCopy& c) {
             EditGame(c, [](JsonValue& root) { At(Variant(root, 0, 1), "name") = At(Variant(root, 0, 0), "name"); });
         },
         "game.json", "abGroups[0].variants[1].name", "a variant name used once in its test"},
        {"a test of one variant",
         [](const test::ContentCopy& c) {
             EditGame(c, [](JsonValue& root) { At(Group(root, 0), "variants").items.resize(1); });
         },
         "game.json", "abGroups[0].variants", "2 to 16 variants"},
        {"nothing to draw",
         [](const test::ContentCopy& c) {
             EditGame(c, [](JsonValue& root) {
                 // The issue is expected on the list, not on a weight, since it is the weights
                 // together that leave nothing to draw.
                 for (JsonValue& v : At(Group(root, 1), "variants").items) At(v, "weight") = JsonValue::MakeInteger(0);
             });
         },
         "game.json", "abGroups[1].variants", "at least one variant with a weight above 0"},
        {"a negative weight",
         [](const test::ContentCopy& c) {
             EditGame(c, [](JsonValue& root) { At(Variant(root, 1, 0), "weight") = JsonValue::MakeInteger(-1); });
         },
         "game.json", "abGroups[1].variants[0].weight", ""},
        {"a variant without its value",
         [](const test::ContentCopy& c) { EditGame(c, [](JsonValue& root) { test::Remove(Variant(root, 0, 1), "value"); }); },
         "game.json", "abGroups[0].variants[1].value", "a value (it is required)"},
        {"a blank test name",
         [](const test::ContentCopy& c) {
             EditGame(c, [](JsonValue& root) { At(Group(root, 0), "name") = JsonValue::MakeString(" "); });
         },
         "game.json", "abGroups[0].name", ""},
        {"a misspelt member",
         [](const test::ContentCopy& c) {
             // The existing members stay as they are, so the unknown name is the one thing wrong.
             EditGame(c, [](JsonValue& root) { Variant(root, 0, 0).members.push_back({"wieght", JsonValue::MakeInteger(1)}); });
         },
         "game.json", "abGroups[0].variants[0]", ""},
    };
    test::ExpectEachReported(cases);
}

}  // namespace
