// The window module's one entry point (see WindowCommands.h).
#include "WindowCommands.h"

#include "Play.h"
#include "Screenshot.h"

extern "C" __attribute__((visibility("default"))) const WindowCommands* RacerWindowCommands() {
    static const WindowCommands commands{RACER_VERSION, sizeof(PlayOptions), sizeof(ScreenshotOptions), &RunPlay,
                                           &RunScreenshot};
    return &commands;
}
