#pragma once

#include <cstddef>

// The commands that open a window (`racer play`, `racer screenshot`) live in a module of their
// own, which the program loads only when one of them runs: the window's libraries (SDL, GL,
// the display servers' clients, the sound servers') then cost a headless command nothing.
//
// The module resolves the game and the engine from the program itself (which exports them), so
// there is one copy of each and of its state. It hands the program one table, looked up by name.

struct PlayOptions;
struct ScreenshotOptions;

struct WindowCommands {
    /// The racer version the module was built with and the sizes of the options it takes: the
    /// options' layout is the program's own, so a module of another build is refused, not called.
    const char* version;
    std::size_t playOptionsSize;
    std::size_t screenshotOptionsSize;
    int (*play)(const PlayOptions& options);
    int (*screenshot)(const ScreenshotOptions& options);
};

/// The module's file name, and the one symbol it exports for the program.
#define RACER_WINDOW_MODULE_FILE "racer-window.so"
#define RACER_WINDOW_COMMANDS_SYMBOL "RacerWindowCommands"

extern "C" const WindowCommands* RacerWindowCommands();
