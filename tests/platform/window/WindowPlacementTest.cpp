/*
 * Checks that a window's size, position and fullscreen state survive a round trip through
 * Preferences, are merged into WindowOptions, and are read correctly from a live window. The first
 * two tests need no window; the last opens real ones and is skipped where that fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/storage/Preferences.h"
#include "platform/window/Window.h"
#include "platform/window/WindowPlacement.h"

using namespace engine;

namespace {

TEST(WindowPlacement, WhatIsSavedLoadsBackAndWhatWasNeverSavedStaysUnset) {
    Preferences prefs = Preferences::InMemory();
    EXPECT_EQ(WindowPlacement::Load(prefs), WindowPlacement{}) << "a fresh profile opens the default window";

    // The negative x must come back as it is: a position, unlike a size, may lie below zero.
    const WindowPlacement left{WindowSize{405, 720}, WindowPosition{-30, 12}, true};
    left.Save(prefs);
    EXPECT_EQ(WindowPlacement::Load(prefs), left);

    // A damaged size is no size: the aspect decides again.
    prefs.SetInt("window.width", 0);
    EXPECT_EQ(WindowPlacement::Load(prefs).size, std::nullopt);
    // One past the largest allowed side. The stored height is still a valid 720, so a single bad
    // side discards the whole size.
    prefs.SetInt("window.width", kMaxWindowSide + 1);
    EXPECT_EQ(WindowPlacement::Load(prefs).size, std::nullopt);
}

TEST(WindowPlacement, ASizeAskedForOnTheCommandLineWinsTheRestIsApplied) {
    const WindowPlacement left{WindowSize{405, 720}, WindowPosition{100, 50}, true};
    WindowOptions asked;
    asked.size = WindowSize{200, 300};
    left.ApplyTo(asked, true);
    EXPECT_EQ(asked.size, (WindowSize{200, 300}));
    EXPECT_EQ(asked.position, (WindowPosition{100, 50}));
    EXPECT_TRUE(asked.fullscreen);
    // With no size asked for, the remembered one fills the gap.
    WindowOptions plain;
    left.ApplyTo(plain, true);
    EXPECT_EQ(plain.size, (WindowSize{405, 720}));
}

TEST(WindowPlacement, FullscreenTogglesAndTheWindowedSizeComesBack) {
    // Has to be set before the window opens. The final 0 leaves a driver already chosen in the
    // environment untouched.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.size = WindowSize{120, 200};
    options.vsync = false;
    auto window = Window::Open(options);
    if (!window) GTEST_SKIP() << "no window could be opened";
    EXPECT_FALSE(window->IsFullscreen());
    window->SetFullscreen(true);
    ASSERT_TRUE(window->IsFullscreen());
    // Saving the fullscreen size instead would lose the size to return to.
    EXPECT_EQ(WindowPlacement::Of(*window).size, (WindowSize{120, 200})) << "fullscreen keeps the windowed size";
    EXPECT_TRUE(WindowPlacement::Of(*window).fullscreen);
    window->SetFullscreen(false);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(window->EventSize(), (WindowSize{120, 200}));

    options.fullscreen = true;
    // The new window is opened before the assignment lets go of the old one, so both exist for a
    // moment.
    window = Window::Open(options);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsFullscreen()) << "a window remembered fullscreen opens fullscreen";
}

}  // namespace
