/*
 * Checks two number formatters against a table giving each value's expected text with up to two
 * decimals and with up to one.
 */
#include <gtest/gtest.h>

#include "devtools/NumberFormat.h"

namespace {

TEST(NumberFormat, OptionalDigitsDropTrailingZerosAndALoneZeroBeforeThePoint) {
    struct Case {
        double value;
        const char* twoDecimals;  // "#.##"
        const char* oneDecimal;   // ".#"
    };
    // What rounds to zero becomes empty text, as 0.04 does with one decimal; 59.96 carries to 60.
    const Case cases[] = {
        {0.5, ".5", ".5"},      {0.0, "", ""},           {1.25, "1.25", "1.3"},   {2.0, "2", "2"},
        {0.004, "", ""},        {0.006, ".01", ""},      {-0.5, "-.5", "-.5"},    {123.456, "123.46", "123.5"},
        {59.94, "59.94", "59.9"}, {59.96, "59.96", "60"}, {-12.0, "-12", "-12"},  {0.04, ".04", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatHashDotHashHash(c.value), c.twoDecimals) << c.value;
        EXPECT_EQ(FormatDotHash(c.value), c.oneDecimal) << c.value;
    }
}

}  // namespace
