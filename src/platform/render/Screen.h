#pragma once

namespace engine {

/// Screens whose aspect (width / height) is at least this are wide, tablet-like: 0.74 itself is
/// wide, 0.7399 is not.
inline constexpr float kWideAspect = 0.74f;
inline bool IsWideAspect(float aspect) { return aspect >= kWideAspect; }

/// The screen of the current world, in pixels. A world starts at the reference phone size,
/// 1080 × 1920 (portrait); tests set other sizes, the window sets its own. Each world keeps its
/// own screen, so one test's size never leaks into the next.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    /// Width / height.
    static float Aspect();
    static bool IsWide() { return IsWideAspect(Aspect()); }
    /// Both sides must be at least one pixel; other sizes are logged and ignored. Canvases of the
    /// world lay themselves out again at once.
    static void SetSize(int width, int height);
};

}  // namespace engine
