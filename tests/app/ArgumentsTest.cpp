/*
 * Checks the command-line number parsers: what they accept, and the exact refusal text they leave
 * in the error string. The seed and frame checks need no files, while the level check loads the
 * real content to learn its level count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Arguments.h"
#include "content/ContentLoader.h"

namespace {

TEST(Arguments, DecimalsAreDigitsOnlyAndNeverWrapOrHalfRead) {
    struct Case {
        const char* text;
        std::optional<uint64_t> value;
    };
    // The largest 64-bit value must parse, and one more must be refused instead of wrapping to 0.
    // Leading zeros are accepted, but signs, spaces, exponents and hex are not.
    const Case cases[] = {
        {"0", 0u}, {"7", 7u}, {"007", 7u}, {"18446744073709551615", 18446744073709551615u},
        {"18446744073709551616", std::nullopt}, {"-1", std::nullopt}, {"+3", std::nullopt}, {"1e3", std::nullopt},
        {"0x10", std::nullopt}, {" 7", std::nullopt}, {"7 ", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(Arguments, RefusalsNameTheOptionTheRangeAndWhatWasGiven) {
    std::string error;
    EXPECT_EQ(ParseSeed("-1", error), std::nullopt);
    EXPECT_EQ(error, "--seed: expected a whole number from 0 to 18446744073709551615, found '-1'");
    EXPECT_EQ(ParseFrameCount("0", error), std::nullopt);
    EXPECT_EQ(error, "--frames: expected a number of frames from 1 to 2147483647, found '0'");
    // One above the largest 32-bit signed value, so it must be refused and not turn negative.
    EXPECT_EQ(ParseFrameCount("2147483648", error), std::nullopt);
    EXPECT_EQ(ParseFrameCount("90", error), 90);
}

TEST(Arguments, ALevelThatIsNoNumberIsRefusedWithTheContentsOwnRange) {
    const char* content = std::getenv("RACER_CONTENT_DIR");
    ASSERT_NE(content, nullptr) << "RACER_CONTENT_DIR names the content folder";
    ContentReport report;
    std::optional<Content> read = LoadContent(content, report);
    ASSERT_TRUE(read) << report.Text();
    // Built from the loaded level count, so the expected text follows the content when levels are
    // added. The accepted "3" below does need at least three levels.
    const std::string range = "from 1 to " + std::to_string(read->game.levelCount);
    std::string error;
    EXPECT_EQ(ParseLevelNumber("3", content, error), 3);
    for (const char* text : {"abc", "-2", "0", ""}) {
        EXPECT_EQ(ParseLevelNumber(text, content, error), std::nullopt) << text;
        EXPECT_EQ(error, "--level: expected a level " + range + ", found '" + std::string(text) + "'");
    }
    // Content that cannot be read still gets a refusal, without a range it cannot know.
    EXPECT_EQ(ParseLevelNumber("abc", "/nonexistent/content", error), std::nullopt);
    EXPECT_EQ(error, "--level: expected a level of 1 or more, found 'abc'");
}

}  // namespace
