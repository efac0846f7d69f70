/*
 * Samples Evaluate against values worked out by hand, then checks the ends of the curves, the
 * strokes of Flash and the round trip between curves and their names. Inner samples allow a small
 * tolerance, while the ends are compared exactly, so that a finished tween lands on its target.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/tween/Ease.h"

using namespace engine;

namespace {

// The end-point and name tests loop over this list, so a new curve must be added here to be
// covered by them.
constexpr Ease kAll[] = {Ease::Linear,  Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine,
                         Ease::InQuint, Ease::OutCirc, Ease::InExpo,    Ease::Flash};

TEST(Ease, CurvesMatchTheirFormulas) {
    struct Row {
        Ease ease;
        double t, expected;
    };
    // For example, OutQuad at 0.25 is 1 - 0.75² = 0.4375 and OutCirc at 0.2 is √(1 - 0.8²) = 0.6.
    // InExpo just above zero is already 2^-10, so its exact zero at t = 0 is a small jump.
    const Row rows[] = {
        {Ease::Linear, 0.5, 0.5},          {Ease::OutQuad, 0.5, 0.75},        {Ease::OutQuad, 0.25, 0.4375},
        {Ease::InOutQuad, 0.5, 0.5},       {Ease::InOutQuad, 0.25, 0.125},    {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InSine, 0.5, 0.292893},     {Ease::OutSine, 0.5, 0.707107},    {Ease::InQuint, 0.5, 0.03125},
        {Ease::OutCirc, 0.5, 0.866025},    {Ease::InExpo, 0.5, 0.03125},      {Ease::InExpo, 1e-9, 0.0009765625},
        {Ease::OutCirc, 0.2, 0.6},         {Ease::InQuint, 0.8, 0.32768},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(Evaluate(row.ease, row.t), row.expected, 1e-6) << EaseName(row.ease) << " at " << row.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyOnOne) {
    for (Ease ease : kAll) {
        for (double before : {0.0, -0.5}) EXPECT_EQ(Evaluate(ease, before), 0.0) << EaseName(ease);
        for (double after : {1.0, 1.5}) EXPECT_EQ(Evaluate(ease, after), 1.0) << EaseName(ease);
    }
}

TEST(Ease, FlashFlickersAnOddNumberOfTimesAndLandsOnTheEnd) {
    struct Row {
        int flashes;
        double t, expected;
    };
    // The count splits the time into equal strokes that rise and fall in turn. With 5 flashes, t =
    // 0.9 gives 4.5 strokes, half way up the fifth, hence 0.5. A count of 0 behaves as 1.
    const Row rows[] = {
        // Three by default: to the end, back to the start, to the end again.
        {kDefaultFlashes, 1.0 / 6, 0.5}, {kDefaultFlashes, 1.0 / 3, 1.0}, {kDefaultFlashes, 0.5, 0.5},
        {kDefaultFlashes, 2.0 / 3, 0.0}, {kDefaultFlashes, 5.0 / 6, 0.5},
        // One flash is a plain linear stroke.
        {1, 0.25, 0.25}, {1, 0.5, 0.5}, {1, 0.75, 0.75}, {0, 0.75, 0.75},
        // An even count would end on the start; it is raised to the next odd one.
        {2, 1.0 / 3, 1.0}, {2, 2.0 / 3, 0.0},
        {5, 0.2, 1.0}, {5, 0.4, 0.0}, {5, 0.9, 0.5},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(Evaluate(Ease::Flash, row.t, row.flashes), row.expected, 1e-9)
            << row.flashes << " flashes at " << row.t;
    for (int flashes : {1, 2, 3, 4, 7}) EXPECT_EQ(Evaluate(Ease::Flash, 1.0, flashes), 1.0) << flashes;
}

TEST(Ease, NamesAreDistinctAndReadBack) {
    std::set<std::string_view> names;
    for (Ease ease : kAll) {
        names.insert(EaseName(ease));
        EXPECT_EQ(ParseEase(EaseName(ease)), ease) << EaseName(ease);
    }
    // The set drops duplicates, so two curves sharing a name would make it smaller than the list.
    EXPECT_EQ(names.size(), std::size(kAll));
    // Text that matches no name gives nullopt rather than falling back to some curve.
    EXPECT_EQ(ParseEase("outquad"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
}

}  // namespace
