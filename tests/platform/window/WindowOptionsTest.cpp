/*
 * Checks, table by table, how window options are read from text and how a window size is chosen
 * from a request, an aspect and the display. Parsing yields an empty optional for refused text,
 * and a separate form check tells a size that is out of bounds from text that is no size.
 */
#include <gtest/gtest.h>

#include "platform/window/WindowOptions.h"

using namespace engine;

namespace {

TEST(WindowOptions, SizesParseAsWidthByHeightWithinLimits) {
    struct Case {
        const char* text;
        std::optional<WindowSize> size;
    };
    // Each side runs from 1 to 16384 inclusive and the separator may be x or X. The whole text has
    // to match, so even one trailing space is refused.
    const Case cases[] = {
        {"1280x720", WindowSize{1280, 720}}, {"540X960", WindowSize{540, 960}}, {"1x1", WindowSize{1, 1}},
        {"16384x16384", WindowSize{16384, 16384}}, {"16385x10", std::nullopt}, {"0x720", std::nullopt},
        {"-5x720", std::nullopt}, {"1280", std::nullopt}, {"1280x", std::nullopt}, {"x720", std::nullopt},
        {"12a0x720", std::nullopt}, {"1280x720 ", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseWindowSize(c.text), c.size) << c.text;
    // Out of bounds is still a size's form (the refusal says so); the malformed are not.
    for (const char* text : {"0x0", "16385x10", "1280x720"}) EXPECT_TRUE(HasWindowSizeForm(text)) << text;
    for (const char* text : {"-5x720", "1280", "x720", "12a0x720", "1280x720 ", "1280x720x3"})
        EXPECT_FALSE(HasWindowSizeForm(text)) << text;
    EXPECT_EQ(ParseWindowAspect("phone"), WindowAspect::Phone);
    EXPECT_EQ(ParseWindowAspect("tablet"), WindowAspect::Tablet);
    // Aspect names are case-sensitive, unlike the separator in a size.
    EXPECT_EQ(ParseWindowAspect("Phone"), std::nullopt);
}

TEST(WindowOptions, AspectSizesScaleDownToFitTheDisplayButNeverUp) {
    struct Case {
        std::optional<WindowSize> requested;
        WindowAspect aspect;
        WindowSize display, expected;
        const char* what;
    };
    // A scaled window takes nine tenths of the display's height: 720 gives 648, and 648 × 9/16 =
    // 364.5 is cut to 364. At 2160 the limit is 1944, so the phone's full 1920 fits. A 0x0 display
    // sets no limit, and a requested size is kept even when it exceeds the display.
    const Case cases[] = {
        {std::nullopt, WindowAspect::Phone, {1280, 720}, {364, 648}, "phone on a small landscape display"},
        {std::nullopt, WindowAspect::Tablet, {1280, 720}, {486, 648}, "tablet keeps 3:4"},
        {std::nullopt, WindowAspect::Phone, {1920, 1080}, {546, 972}, "a full-HD display"},
        {std::nullopt, WindowAspect::Phone, {3840, 2160}, {1080, 1920}, "room for all of it: never scaled up"},
        {std::nullopt, WindowAspect::Tablet, {0, 0}, {1536, 2048}, "unknown display"},
        {WindowSize{1280, 720}, WindowAspect::Phone, {800, 600}, {1280, 720}, "--size wins"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseWindowSize(c.requested, c.aspect, c.display), c.expected) << c.what;
    WindowSize tablet = ChooseWindowSize(std::nullopt, WindowAspect::Tablet, {1280, 720});
    EXPECT_NEAR(static_cast<float>(tablet.width) / static_cast<float>(tablet.height), 0.75f, 0.005f);
}

}  // namespace
