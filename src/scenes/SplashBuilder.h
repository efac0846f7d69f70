#pragma once

class SplashScreenLayout;

/// The loading scene's splash: the game's name on a square backdrop as large as the screen's
/// longer side (SplashScreenLayout), so it covers the screen in portrait and landscape alike,
/// on a canvas of its own under every other.
SplashScreenLayout* BuildSplashScreen();
