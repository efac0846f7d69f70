/*
 * Drives the static keyboard state by hand through presses, releases and frame starts, and checks
 * the mapping from digits to keys and key names.
 */
#include <gtest/gtest.h>

#include "platform/app/Keyboard.h"

using namespace engine;

namespace {

TEST(Keyboard, APressCountsInTheNextFrameOnlyAndHoldingLastsUntilRelease) {
    // The state is shared by the whole process, so the test starts from a clean one.
    Keyboard::Reset();
    // Pressed and released between two frames: still a press of the frame that follows.
    Keyboard::Press(Key::Space);
    Keyboard::Release(Key::Space);
    EXPECT_TRUE(Keyboard::WasPressed(Key::Space));
    EXPECT_FALSE(Keyboard::IsHeld(Key::Space));
    Keyboard::BeginFrame();
    EXPECT_FALSE(Keyboard::WasPressed(Key::Space));

    Keyboard::Press(Key::Digit3);
    // The new frame drops the press but keeps the key held, which is how the next Press is known
    // as a repeat.
    Keyboard::BeginFrame();
    Keyboard::Press(Key::Digit3);  // still down: a repeat, not a new press
    EXPECT_FALSE(Keyboard::WasPressed(Key::Digit3));
    EXPECT_TRUE(Keyboard::IsHeld(Key::Digit3));
    Keyboard::Reset();
    EXPECT_FALSE(Keyboard::IsHeld(Key::Digit3));

    Keyboard::Press(Key::Unknown);
    EXPECT_FALSE(Keyboard::WasPressed(Key::Unknown));
}

TEST(Keyboard, DigitsMapToTheirKeys) {
    // Numbers outside 0 to 9 give Unknown, the key whose presses are ignored above.
    for (auto [digit, key] : {std::pair{0, Key::Digit0}, {1, Key::Digit1}, {6, Key::Digit6}, {9, Key::Digit9},
                              {10, Key::Unknown}, {-1, Key::Unknown}})
        EXPECT_EQ(DigitKey(digit), key) << digit;
    EXPECT_EQ(KeyName(Key::Digit6), "6");
    EXPECT_EQ(KeyName(Key::Escape), "escape");
}

}  // namespace
